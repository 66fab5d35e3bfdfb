/*
 * Drives the account service over HTTP as the game does and compares its replies word for word,
 * once for each kind of store. Most tests build on what their earlier calls left in the store, so
 * the order of the calls matters and so do the ids they lead to. Passwords used outside the
 * fixture's helpers are added to `secrets_` by hand, the list of strings that must turn up in no
 * file.
 */
#include <gmock/gmock.h>

#include "postgres_server.h"
#include "service_fixture.h"

namespace marvek::account {
namespace {

using testing::StartsWith;

TEST_P(ServiceTest, GivesTheSettingsAsConfigured) {
    const HttpReply reply = Get("/marvek/settings");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "1,50,0,,0,0,0");
    // Names three settings alone: they change the first, fourth and last fields of the reply, and
    // the others keep their former values. The service is restarted to take the file in.
    WriteFile(data_ / "service.json", R"({"settings": {"lowestVersion": 3, "text": "Обновите игру", "link": 1}})");
    Restart();
    EXPECT_EQ(Get("/marvek/settings").body, "3,50,0,Обновите игру,0,0,1");
    EXPECT_EQ(Get("/marvek/nothing").status, 404);
    EXPECT_EQ(Call("nothing.php", {}).status, 404);
}

// Follows one account through its life, with refused calls in between that must leave it as it
// was.
TEST_P(ServiceTest, MakesChecksRenamesAndRemovesAnAccount) {
    EXPECT_EQ(Text("maxid.php", {{"hash", Crypto::Md5Hex(settings_.maxIdText)}}), "0");
    EXPECT_EQ(Text("userexists2.php", {{"username", "Иван"}, {"hash", Sign("Иван")}}), "0");
    EXPECT_EQ(AddUser("Иван", "pass1"), "1");
    EXPECT_EQ(Text("userexists2.php", {{"username", "Иван"}, {"hash", Sign("Иван")}}), "1");
    // A taken name is refused even with another password.
    EXPECT_EQ(AddUser("Иван", "other"), "0");
    EXPECT_EQ(GetUser("Иван", "pass1"), "1|,|0|,|0|,|0|,|0|,|0");
    // A wrong password and an unknown name get the same reply, so it does not tell which of the
    // two was at fault.
    EXPECT_EQ(GetUser("Иван", "wrong"), "0|,|0|,|0|,|0|,|0|,|0");
    EXPECT_EQ(GetUser("Пётр", "pass1"), "0|,|0|,|0|,|0|,|0|,|0");
    EXPECT_EQ(Text("maxid.php", {{"hash", Crypto::Md5Hex(settings_.maxIdText)}}), "1");

    const auto update = [&](const std::string& from, const std::string& to, const std::string& password,
                            const std::string& newPassword) {
        secrets_.insert(secrets_.end(), {newPassword, Passhash(newPassword)});
        // The request is signed with the old name, not the new one.
        return Text("updateuser.php", {{"hash", Sign(from)},
                                       {"username_old", from},
                                       {"username_new", to},
                                       {"passhash_old", Passhash(password)},
                                       {"passhash_new", Passhash(newPassword)}});
    };
    // Refused for a wrong password, then for a taken name, then for a forbidden character. The
    // account keeps its name and "pass1", which the first accepted change below relies on.
    EXPECT_EQ(update("Иван", "Ivan", "wrong", "pass2"), "0");
    EXPECT_EQ(AddUser("Taken", "pass3"), "1");
    EXPECT_EQ(update("Иван", "Taken", "pass1", "pass2"), "0");
    EXPECT_EQ(update("Иван", "Ivan|x", "pass1", "pass2"), "0");
    EXPECT_EQ(update("Иван", "Иван", "pass1", "pass2"), "1");  // the name unchanged, a new password
    // Passes "pass2" as the old password, which also proves that the change before it was stored.
    EXPECT_EQ(update("Иван", "Ivan", "pass2", "pass4"), "1");
    EXPECT_EQ(GetUser("Ivan", "pass4"), "1|,|0|,|0|,|0|,|0|,|0");
    EXPECT_EQ(Text("userexists2.php", {{"username", "Иван"}, {"hash", Sign("Иван")}}), "0");

    const auto remove = [&](const std::string& name, const std::string& password) {
        return Text("delprofile.php", {{"hash", Sign(name)}, {"username", name}, {"passhash", Passhash(password)}});
    };
    // The account's first password no longer opens it.
    EXPECT_EQ(remove("Ivan", "pass1"), "0");
    EXPECT_EQ(remove("Ivan", "pass4"), "1");
    EXPECT_EQ(GetUser("Ivan", "pass4"), "0|,|0|,|0|,|0|,|0|,|0");
    // The next account takes a new id, never the removed one.
    EXPECT_EQ(AddUser("Ivan", "pass5"), "1");
    // The first account had id 1 and "Taken" has 2, so this one gets 3. The refused requests above
    // used up no id.
    EXPECT_THAT(GetUser("Ivan", "pass5"), StartsWith("3|,|"));
}

TEST_P(ServiceTest, RefusesBadNamesAndPasshashes) {
    // An empty name, the separators of the replies, 65 letters and a control character are all
    // refused.
    for (const std::string& name :
         std::vector<std::string>{"", "a,b", "a|b", "a&&&b", std::string(65, 'n'), std::string("tab\there")})
        EXPECT_EQ(AddUser(name, "pass"), "0") << name;
    EXPECT_EQ(AddUser("a&&b", "pass"), "1");  // only the record separator breaks the leaders page
    for (const std::string& passhash :
         std::vector<std::string>{"", "ABCDEF0123456789abcdef0123456789", "0123", std::string(32, 'g')}) {
        // Sent without `AddUser`, which would hash the text and so always send a well-formed
        // passhash. The four cases are an empty one, one with capitals, one that is too short and
        // one with letters that are not hexadecimal.
        EXPECT_EQ(Text("adduser.php",
                       {{"username", "Good"}, {"hash", Sign("Good")}, {"passhash", passhash}, {"hasimage", "0"}}),
                  "0")
            << passhash;
    }
    // A missing passhash is answered like a bad one: the signature is right, so this is a refusal
    // with "0" and not a 403.
    EXPECT_EQ(Text("adduser.php", {{"username", "Good"}, {"hash", Sign("Good")}}), "0");
}

TEST_P(ServiceTest, MakesAnAccountOfItsOwn) {
    const std::vector<std::string> reply = [&] {
        std::vector<std::string> fields;
        std::string text = Text("adduserauto.php", {{"hash", Sign("")}});
        // Cuts off the text before each comma; what is left after the last comma is the final
        // field. A reply "M_User7,abc,7" would give three fields: name, password and id.
        for (std::size_t comma; (comma = text.find(',')) != std::string::npos; text.erase(0, comma + 1))
            fields.push_back(text.substr(0, comma));
        fields.push_back(text);
        return fields;
    }();
    // Stops the test here if a field is missing, since the lines below index the fields.
    ASSERT_EQ(reply.size(), 3u);
    EXPECT_EQ(reply[0], "M_User" + reply[2]);
    EXPECT_THAT(reply[1], testing::MatchesRegex("[a-zA-Z0-9]{10}"));
    // The service made up this password, so it can be listed only once the reply is known.
    secrets_.insert(secrets_.end(), {reply[1], Passhash(reply[1])});
    EXPECT_THAT(GetUser(reply[0], reply[1]), StartsWith(reply[2] + "|,|"));
}

TEST_P(ServiceTest, AnswersAWrongSignatureWith403AndNothingElse) {
    const std::vector<std::string> routes{
        "userexists2.php",     "adduser.php",    "adduserauto.php",  "muser.php",       "updateuser.php",
        "delprofile.php",      "maxid.php",      "getuserplace.php", "display.php",     "rooms.php",
        "addroom.php",         "delroom.php",    "roomreport.php",   "checkplayer.php", "setuserrespect.php",
        "setuserrespect2.php", "setuseross.php", "getrespect.php",   "userinfo.php",    "userimage.php",
        "updatestatus.php",    "userslist.php",  "searchusers.php",  "clanusers.php",   "clanslist.php",
        "claninfo.php"};
    // One set of fields serves all the routes, so each gets more than it reads.
    const Fields fields{{"username", "a"},
                        {"username_old", "a"},
                        {"id", "1"},
                        {"room_name", "r"},
                        {"passhash", std::string(32, 'a')},
                        {"start", "0"},
                        {"end", "8"},
                        {"starthash", "starthash"}};
    for (const std::string& route : routes) {
        // Three ways to be wrong: no hash at all, a well-formed hash that signs nothing here, and
        // a true signature of another name than the one sent.
        for (const std::string& hash : std::vector<std::string>{"", "0123456789abcdef0123456789abcdef", Sign("b")}) {
            Fields signedFields = fields;
            if (!hash.empty()) signedFields.emplace_back("hash", hash);
            const HttpReply reply = Call(route, signedFields);
            EXPECT_EQ(reply.status, 403) << route;
            EXPECT_EQ(reply.body, "") << route;
        }
    }
    // The highest-id request signs its text alone, not the prefix and key around it.
    EXPECT_EQ(Call("maxid.php", {{"hash", Sign(settings_.maxIdText)}}).status, 403);
    // The paged lists sign the start and the end together.
    EXPECT_EQ(Call("userslist.php", {{"hash", Sign("0")}, {"start", "0"}, {"end", "8"}}).status, 403);
}

TEST_P(ServiceTest, KeepsNoPasswordOrPasshashOnDiskOrInTheLog) {
    EXPECT_EQ(AddUser("Secretive", "hunter2hunter2"), "1");
    EXPECT_EQ(AddImage("Secretive", "hunter2hunter2", MarkedPng(4, 4, "mark")), "1");
    EXPECT_EQ(GetUser("Secretive", "wrong-password"), "0|,|0|,|0|,|0|,|0|,|0");
    // A password from a failed login must not be written down either.
    secrets_.insert(secrets_.end(), {"wrong-password", Passhash("wrong-password")});
    Restart();
    // Stopped before the search, so that the service does not write to its files while they are
    // read.
    service_->Stop();
    std::vector<std::filesystem::path> files{service_->LogFile()}, folders{data_};
    std::string why;
    // PostgreSQL keeps its data in its server's folder, outside `data_`.
    if (GetParam() == "PostgreSQL") folders.push_back(PostgresServer::Shared(why)->Folder());
    for (const auto& folder : folders)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    // Without this the search could pass because it had found next to nothing to look through.
    ASSERT_GT(files.size(), 2u);
    for (const auto& file : files) {
        const std::string contents = ReadFile(file);
        for (const std::string& secret : secrets_)
            EXPECT_EQ(contents.find(secret), std::string::npos) << file << ": " << secret;
    }
}

// The store's name becomes the end of each test's name, and `GetParam` gives it to the test.
INSTANTIATE_TEST_SUITE_P(Store, ServiceTest, testing::Values("SQLite", "PostgreSQL"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace marvek::account
