#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/text.h"
#include "pictures.h"
#include "seed.h"
#include "service_fixture.h"

namespace marvek::account {
namespace {

using testing::ElementsAre;

using namespace seed;

/// On the seed that the game's tests use too, and that seed_service makes for trying the pages by hand.
class SeededTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_THROW(SeedService(Calls(), data_, database_));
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
};

TEST_P(SeededTest, PagesTheLeadersByRespectThenId) {
    const std::vector<int> ranked = Ranked();
    const std::vector<std::string> first = Leaders(0), second = Leaders(20), third = Leaders(40);
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(second.size(), 20u);
    ASSERT_EQ(third.size(), 5u);
    EXPECT_THAT(Leaders(45), testing::IsEmpty());
    const int top = ranked[0];
    EXPECT_EQ(first[0], fmt::format("1|||{}|||{}|||{}|||{}", Name(top), Respect(top), top <= 3 ? top : 0,
                                    top % 5 == 0 ? top : 0));
    const int last = ranked[44];
    EXPECT_EQ(third[4], fmt::format("45|||{}|||{}|||0|||{}", Name(last), Respect(last), last % 5 == 0 ? last : 0));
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
    for (const int unknown : {999, 0, -3}) EXPECT_EQ(place(unknown), "99999") << unknown;
    EXPECT_EQ(Text("getuserplace.php", {{"id", "seven"}, {"hash", Sign("seven")}}), "0");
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
    EXPECT_EQ(info("5"), fmt::format("Player05,0,1,0,{}", Respect(5)));
    EXPECT_EQ(info("44"), fmt::format("Player44,1,0,0,{}", Respect(44)));
    EXPECT_EQ(info("2"), fmt::format("Player02,0,0,2,{}", Respect(2)));
    EXPECT_EQ(info("99"), ",0,0,0,0");
    EXPECT_EQ(info("x"), ",0,0,0,0");

    const auto image = [&](const std::string& name) {
        return Text("userimage.php", {{"username", name}, {"hash", Sign(name)}});
    };
    EXPECT_EQ(image("Player10"), fmt::format("10,0,10,0,{}", Respect(10)));
    EXPECT_EQ(image("Player03"), fmt::format("0,3,3,0,{}", Respect(3)));
    EXPECT_EQ(image("Nobody"), "0,0,0,0,0");

    const auto respect = [&](const std::string& name) {
        return Text("getrespect.php", {{"username", name}, {"hash", Sign(name)}});
    };
    EXPECT_EQ(respect("Player07"), std::to_string(Respect(7)));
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
    const std::string name = Name(44), password = Password(44);
    EXPECT_EQ(GetUser(name, password), fmt::format("44|,|0|,|0|,|1|,|{}|,|0", Respect(44)));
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
    EXPECT_EQ(byId("setuserrespect.php", "respect", 8, Password(8), 777), "1");
    EXPECT_EQ(byId("setuserrespect.php", "respect", 8, Password(9), 1), "0");
    EXPECT_EQ(byId("setuseross.php", "oss", 8, Password(8), -5), "1");
    EXPECT_EQ(byId("setuseross.php", "oss", 9, Password(8), 5), "0");
    EXPECT_EQ(GetUser(Name(8), Password(8)), "8|,|0|,|0|,|0|,|777|,|-5");
    EXPECT_EQ(Text("getuserplace.php", {{"id", "8"}, {"hash", Sign("8")}}), "1");
    EXPECT_EQ(Text("setuserrespect2.php", {{"hash", Sign("Player08")},
                                           {"username", "Player08"},
                                           {"passhash", Passhash(Password(8))},
                                           {"respect", "99999999999"}}),
              "0");

    const auto status = [&](int index, int value) {
        const std::string name = Name(index);
        return Text("updatestatus.php", {{"hash", Sign(name)},
                                         {"username", name},
                                         {"passhash", Passhash(Password(index))},
                                         {"new_status", std::to_string(value)}});
    };
    EXPECT_EQ(status(8, 1), "0");  // not staff
    EXPECT_EQ(status(2, 3), "0");  // no higher than it is
    EXPECT_EQ(status(2, 1), "1");
    EXPECT_THAT(GetUser(Name(2), Password(2)), testing::StartsWith("2|,|0|,|1|,|"));
}

TEST_P(SeededTest, ChecksAPlayerForARoomServer) {
    const auto check = [&](const std::string& name, const std::string& password, const std::string& id) {
        return Text("checkplayer.php",
                    {{"username", name}, {"passhash", Passhash(password)}, {"id", id}, {"hash", Sign(name)}});
    };
    EXPECT_EQ(check("Player06", Password(6), "6"), "1");
    EXPECT_EQ(check("Player06", Password(6), "7"), "0");
    EXPECT_EQ(check("Player06", Password(7), "6"), "0");
    EXPECT_EQ(check("Nobody", Password(6), "6"), "0");
}

INSTANTIATE_TEST_SUITE_P(Store, SeededTest, testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace marvek::account
