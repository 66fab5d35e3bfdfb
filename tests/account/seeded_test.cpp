#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/text.h"
#include "pictures.h"
#include "service_fixture.h"

namespace marvek::account {
namespace {

using testing::ElementsAre;

constexpr int kAccounts = 45;  // over three leader pages of 20
constexpr int kClans = 10;

std::string PlayerName(int index) {
    return fmt::format("Player{:02}", index);
}

std::string PlayerPassword(int index) {
    return fmt::format("secret{:02}", index);
}

/// Ties on purpose, so that the order by id shows.
int PlayerRespect(int index) {
    return (index * 37) % 50;
}

/// Accounts 1 to 45 with respect, staff levels 1 to 3, one banned and every fifth with a picture; ten clans, the last
/// without a picture, the first with five members.
class SeededTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        if (IsSkipped()) return;
        const std::string picture = (folder_->Path() / "clan.png").string();
        WriteFile(picture, MarkedPng(8, 8, "clan"));
        for (int index = 1; index <= kAccounts; ++index) {
            ASSERT_EQ(AddUser(PlayerName(index), PlayerPassword(index)), "1");
            ASSERT_EQ(SetRespect(PlayerName(index), PlayerPassword(index), PlayerRespect(index)), "1");
            if (index % 5 == 0) {
                ASSERT_EQ(AddImage(PlayerName(index), PlayerPassword(index), MarkedPng(4, 4, "x")), "1");
            }
        }
        for (int status = 1; status <= 3; ++status)
            Operator({"set-staff", "--user", PlayerName(status), "--status", std::to_string(status)});
        Operator({"ban", "--user", PlayerName(44)});
        for (int clan = 1; clan <= kClans; ++clan) {
            std::vector<std::string> command{"add-clan",      "--name",        fmt::format("Clan {}", clan),
                                             "--description", "Дальнобойщики", "--admin",
                                             PlayerName(clan)};
            if (clan < kClans) command.insert(command.end(), {"--picture", picture});
            ASSERT_EQ(Operator(command), std::to_string(clan));
        }
        for (const int member : {7, 3, 12, 30, 1})
            Operator({"add-member", "--clan", "1", "--user", PlayerName(member)});
        Operator({"add-member", "--clan", "2", "--user", PlayerName(2)});
    }

    std::vector<std::string> Leaders(int start) const {
        std::vector<std::string> records;
        for (const std::string& record :
             Split(Text("display.php",
                        {{"hash", Sign("starthash")}, {"starthash", "starthash"}, {"start", std::to_string(start)}}),
                   '&'))
            if (!record.empty()) records.push_back(record);
        return records;
    }

    /// The ids in leader order, by respect down, then by id.
    static std::vector<int> Ranked() {
        std::vector<int> ids;
        for (int index = 1; index <= kAccounts; ++index) ids.push_back(index);
        std::ranges::stable_sort(ids, [](int a, int b) { return PlayerRespect(a) > PlayerRespect(b); });
        return ids;
    }
};

TEST_P(SeededTest, PagesTheLeadersByRespectThenId) {
    const std::vector<int> ranked = Ranked();
    const std::vector<std::string> first = Leaders(0), second = Leaders(20), third = Leaders(40);
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(second.size(), 20u);
    ASSERT_EQ(third.size(), 5u);
    EXPECT_THAT(Leaders(45), testing::IsEmpty());
    const int top = ranked[0];
    EXPECT_EQ(first[0], fmt::format("1|||{}|||{}|||{}|||{}", PlayerName(top), PlayerRespect(top), top <= 3 ? top : 0,
                                    top % 5 == 0 ? top : 0));
    const int last = ranked[44];
    EXPECT_EQ(third[4],
              fmt::format("45|||{}|||{}|||0|||{}", PlayerName(last), PlayerRespect(last), last % 5 == 0 ? last : 0));
    // Every record ends with the separator, and the reply with nothing after it.
    const std::string reply =
        Text("display.php", {{"hash", Sign("starthash")}, {"starthash", "starthash"}, {"start", "40"}});
    EXPECT_TRUE(reply.ends_with("&&&"));
    EXPECT_EQ(Text("display.php", {{"hash", Sign("starthash")}, {"starthash", "starthash"}, {"start", "-1"}}), "0");

    const auto place = [&](int id) {
        return Text("getuserplace.php", {{"id", std::to_string(id)}, {"hash", Sign(std::to_string(id))}});
    };
    EXPECT_EQ(place(top), "1");
    EXPECT_EQ(place(ranked[21]), "22");
    EXPECT_EQ(place(999), "99999");
}

TEST_P(SeededTest, PagesTheIdListsOfUsersAndClans) {
    const std::vector<int> ranked = Ranked();
    EXPECT_EQ(Page("userslist.php", 0, 3), fmt::format("{},{},{}", ranked[0], ranked[1], ranked[2]));
    EXPECT_EQ(Page("searchusers.php", 0, 8), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(Page("searchusers.php", 40, 48), "41,42,43,44,45");
    EXPECT_EQ(Page("searchusers.php", 45, 53), "");
    EXPECT_EQ(Page("clanusers.php", 0, 8), "1,3,7,12,30");
    EXPECT_EQ(Page("clanusers.php", 2, 4), "7,12");
    EXPECT_EQ(Page("clanslist.php", 8, 16), "9,10");
    EXPECT_EQ(Page("clanslist.php", 3, 3), "");
    EXPECT_EQ(Page("clanslist.php", 4, 3), "0");
    EXPECT_EQ(Page("clanslist.php", 0, 1000), "0");
}

TEST_P(SeededTest, DescribesUsersAndClans) {
    const auto info = [&](const std::string& id) { return Text("userinfo.php", {{"id", id}, {"hash", Sign(id)}}); };
    EXPECT_EQ(info("5"), fmt::format("Player05,0,1,0,{}", PlayerRespect(5)));
    EXPECT_EQ(info("44"), fmt::format("Player44,1,0,0,{}", PlayerRespect(44)));
    EXPECT_EQ(info("2"), fmt::format("Player02,0,0,2,{}", PlayerRespect(2)));
    EXPECT_EQ(info("99"), ",0,0,0,0");
    EXPECT_EQ(info("x"), ",0,0,0,0");

    const auto image = [&](const std::string& name) {
        return Text("userimage.php", {{"username", name}, {"hash", Sign(name)}});
    };
    EXPECT_EQ(image("Player10"), fmt::format("10,0,10,0,{}", PlayerRespect(10)));
    EXPECT_EQ(image("Player03"), fmt::format("0,3,3,0,{}", PlayerRespect(3)));
    EXPECT_EQ(image("Nobody"), "0,0,0,0,0");

    const auto respect = [&](const std::string& name) {
        return Text("getrespect.php", {{"username", name}, {"hash", Sign(name)}});
    };
    EXPECT_EQ(respect("Player07"), std::to_string(PlayerRespect(7)));
    EXPECT_EQ(respect("Nobody"), "0");

    const auto clan = [&](const std::string& id) { return Call("claninfo.php", {{"hash", Sign(id)}, {"id", id}}); };
    EXPECT_EQ(clan("1").body, "Clan 1,Дальнобойщики,1,1,1");
    EXPECT_EQ(clan("10").body, "Clan 10,Дальнобойщики,1,10,0");
    EXPECT_EQ(clan("11").status, 404);
    EXPECT_EQ(Get("/marvek/images/clanimage10.png").status, 404);
    const HttpReply picture = Get("/marvek/images/clanimage1.png");
    EXPECT_EQ(picture.status, 200);
    EXPECT_TRUE(DecodePng(picture.body));
    EXPECT_FALSE(Contains(picture.body, "clan"));
}

TEST_P(SeededTest, RefusesTheWritesOfABannedAccount) {
    const std::string name = PlayerName(44), password = PlayerPassword(44);
    EXPECT_EQ(GetUser(name, password), fmt::format("44|,|0|,|0|,|1|,|{}|,|0", PlayerRespect(44)));
    EXPECT_EQ(SetRespect(name, password, 1000), "0");
    EXPECT_EQ(AddImage(name, password, MarkedPng(2, 2, "x")), "0");
    EXPECT_EQ(Upload(name, password, "Uaz", "LicencePlateImage", MarkedPng(2, 2, "x")).status, 403);
    EXPECT_EQ(Text("delprofile.php", {{"hash", Sign(name)}, {"username", name}, {"passhash", Passhash(password)}}),
              "0");
    EXPECT_EQ(Text("checkplayer.php",
                   {{"username", name}, {"passhash", Passhash(password)}, {"id", "44"}, {"hash", Sign(name)}}),
              "0");
}

TEST_P(SeededTest, SetsRespectOssAndStaffOnlyWithTheAccountsPasshash) {
    const auto byId = [&](std::string_view endpoint, std::string_view field, int id, const std::string& password,
                          int value) {
        const std::string passhash = Passhash(password);
        return Text(endpoint, {{"hash", Sign(passhash)},
                               {"id", std::to_string(id)},
                               {"passhash", passhash},
                               {std::string(field), std::to_string(value)}});
    };
    EXPECT_EQ(byId("setuserrespect.php", "respect", 8, PlayerPassword(8), 777), "1");
    EXPECT_EQ(byId("setuserrespect.php", "respect", 8, PlayerPassword(9), 1), "0");
    EXPECT_EQ(byId("setuseross.php", "oss", 8, PlayerPassword(8), -5), "1");
    EXPECT_EQ(byId("setuseross.php", "oss", 9, PlayerPassword(8), 5), "0");
    EXPECT_EQ(GetUser(PlayerName(8), PlayerPassword(8)), "8|,|0|,|0|,|0|,|777|,|-5");
    EXPECT_EQ(Text("getuserplace.php", {{"id", "8"}, {"hash", Sign("8")}}), "1");
    EXPECT_EQ(Text("setuserrespect2.php", {{"hash", Sign("Player08")},
                                           {"username", "Player08"},
                                           {"passhash", Passhash(PlayerPassword(8))},
                                           {"respect", "99999999999"}}),
              "0");

    const auto status = [&](int index, int value) {
        const std::string name = PlayerName(index);
        return Text("updatestatus.php", {{"hash", Sign(name)},
                                         {"username", name},
                                         {"passhash", Passhash(PlayerPassword(index))},
                                         {"new_status", std::to_string(value)}});
    };
    EXPECT_EQ(status(8, 1), "0");  // not staff
    EXPECT_EQ(status(2, 3), "0");  // no higher than it is
    EXPECT_EQ(status(2, 1), "1");
    EXPECT_THAT(GetUser(PlayerName(2), PlayerPassword(2)), testing::StartsWith("2|,|0|,|1|,|"));
}

TEST_P(SeededTest, ChecksAPlayerForARoomServer) {
    const auto check = [&](const std::string& name, const std::string& password, const std::string& id) {
        return Text("checkplayer.php",
                    {{"username", name}, {"passhash", Passhash(password)}, {"id", id}, {"hash", Sign(name)}});
    };
    EXPECT_EQ(check("Player06", PlayerPassword(6), "6"), "1");
    EXPECT_EQ(check("Player06", PlayerPassword(6), "7"), "0");
    EXPECT_EQ(check("Player06", PlayerPassword(7), "6"), "0");
    EXPECT_EQ(check("Nobody", PlayerPassword(6), "6"), "0");
}

INSTANTIATE_TEST_SUITE_P(Store, SeededTest, testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace marvek::account
