/*
 * Sends each of the service client's requests to a local web server and checks the form fields,
 * the values the client keeps and what the garage is told. Start loads a scene and creates a
 * client, which asks for its settings at once, so tests often call DeskCalls to drop what that
 * produced. Answer sets the replies by path, and Settle waits until they have been taken in. Three
 * outcomes recur: a good reply, a failed request and a reply that does not read as expected, and
 * the client treats the last two differently in many places.
 */
#include "webservice/service/qor_server.h"

#include "engine/assets/configuration.h"
#include "engine/core/log.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/messages/help_message.h"
#include "shell/utilities/u5.h"
#include "support/game_test.h"
#include "support/web_server.h"
#include "webservice/local_user_r.h"
#include "webservice/service/account_desk.h"

namespace marvek {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

// Worked out apart from the game, over the shared prefix, the key text and the key of the configuration.
constexpr const char* kSignedOverUser = "22ad3ed34c447d4e37244c94e6844e32";  // "M_User7"
// The expected hash fields are named after the text that is signed, here the id 42 sent when
// asking for a place.
constexpr const char* kSignedOver42 = "ca009d2572f5ed2fa62232747e387401";
constexpr const char* kSignedOverStartHash = "ede27d96bf0a882b54ccaa43500b93dd";
constexpr const char* kSignedOverNothing = "7a2647b35ae9ca5a5b154bea89b56f88";
constexpr const char* kSignedMaxId = "8e82dee518658a6ddfddf1db24eab8a9";  // the 51-character text alone
constexpr const char* kPassHash = "5eb65d433a752f20d1da4eb86c784c8a";     // "secret"
constexpr const char* kNewPassHash = "0ef850b5604d6dc7d96a14c5d401e9fa";  // "n3w"
// Requests that name the player by id sign the password's hash instead of the username.
constexpr const char* kSignedOverPassHash = "2b4cf253d9bba8039c249638248c1b72";
constexpr const char* kSignedOverRoom = "f9ee1e406919a6b6c5c055b1a780a6ce";  // "Двор"

/// The garage's side, which notes what it is told.
class Desk : public Component, public AccountDesk {
public:
    std::vector<std::string> calls;

    void SetUsernameResult(std::string_view reply) override { Note("SetUsernameResult", reply); }
    void TakeNewAccount(std::string_view username, std::string_view password) override {
        Note("TakeNewAccount", fmt::format("{},{}", username, password));
    }
    void AddedUserOk() override { Note("AddedUserOk"); }
    // The callback is ignored, so nothing that should follow the closing of the message ever runs
    // here.
    void ShowMessageModal(std::string_view messageRU, std::string_view messageEN, std::function<void()>) override {
        Note("ShowMessageModal", fmt::format("{}|{}", messageRU, messageEN));
    }
    void ReceivedMaxId(int maxid) override { Note("ReceivedMaxId", std::to_string(maxid)); }
    void UpdateUserLast(int updated) override { Note("UpdateUserLast", std::to_string(updated)); }
    void DeleteUserDataLast(int deleted) override { Note("DeleteUserDataLast", std::to_string(deleted)); }
    void AddedRoomOk() override { Note("AddedRoomOk"); }
    void ShowCornerLink(bool shown) override { Note("ShowCornerLink", shown ? "1" : "0"); }

private:
    // Writes a call as text, such as ReceivedMaxId(44), so that a whole sequence can be compared
    // at once.
    void Note(std::string_view call, std::string_view argument = "") {
        calls.push_back(fmt::format("{}({})", call, argument));
    }
};

COMPONENT(Desk) {}

/// Runs the operation that the caller hands it, as a caller does.
class Caller : public Component {};
COMPONENT(Caller) {}

using Fields = std::vector<std::pair<std::string, std::string>>;

class QorServerTest : public GameTest {
protected:
    QorServerTest() {
        // The scene has a garage to be told things, a caller to own routines, and the canvas with
        // the version anchor and the balloon that Balloon() reads.
        AddFile("Scenes/yard.scene.json", R"({"objects": [
            {"name": "garage", "components": {"Desk": {}}},
            {"name": "caller", "components": {"Caller": {}}},
            {"template": "Shell/Canvas", "children": [
                {"name": "hms_version", "components": {"UiRect": {}}}, {"template": "Shell/HelpMessage"}]},
            {"name": "HelpMessageControl", "components": {"HelpMessageControl": {"mes": "/Canvas/HelpMessage"}}}]})");
        Answer({});
    }

    /// Each path gets its reply; any other gets 404.
    void Answer(std::map<std::string, WebReply> replies) {
        // Adds plain settings only if the test gave none of its own, because creating a client
        // always asks for them.
        replies.try_emplace("/marvek/settings", WebReply{.body = "1,50,0,,0,0,0"});
        // The handler owns the map, since it goes on answering after this function has returned.
        server.SetHandler([replies = std::move(replies)](const WebRequest& request) {
            const auto reply = replies.find(request.target);
            return reply == replies.end() ? WebReply{.status = 404} : reply->second;
        });
    }

    /// The yard, with the client and the garage.
    QorServer& Start(std::string_view scene = "yard") {
        // The address has to be set before the client exists, as the first request leaves on
        // creation.
        Configuration::Get().SetForRun("service.address", server.Address() + "/");
        // A client left from an earlier Start must be gone by now, or the new one would give way
        // to it.
        DestroyNow(Find("WebService"));
        game.Load(std::string(scene));
        QorServer& client = CreateObject("WebService").Add<QorServer>();
        Settle();
        return client;
    }

    /// Until every request that was sent has been answered and its routine has gone on.
    void Settle() {
        ASSERT_TRUE(FramesUntil(game, [] { return Http::Get().InFlight() == 0; }));
        // A reply may be in before the routine that waited for it has run on, so a few frames are
        // added.
        for (int frame = 0; frame < 3; ++frame) game.Frame();
    }

    // Empties the list while reading it, so each check sees only the calls made since the one
    // before.
    std::vector<std::string> DeskCalls() { return std::exchange(Find<Desk>("garage")->calls, {}); }

    /// The fields of the one request to `path`.
    Fields Sent(const std::string& path) {
        Fields fields;
        int count = 0;
        for (const WebRequest& request : server.Requests()) {
            if (request.target != path) continue;
            fields = request.FormFields();
            ++count;
        }
        // With no request or several to the path the check fails, so this does not suit tests that
        // repeat a request.
        EXPECT_EQ(count, 1) << path;
        return fields;
    }

    // The routine belongs to the caller object and not to the client, so it ends when that object
    // is destroyed.
    void Run(Task task) { Find<Caller>("caller")->StartRoutine(std::move(task)); }

    std::string Balloon() { return FindFirst<HelpMessage>()->message; }

    WebServer server;
    std::function<void()> count = [this] { ++completions; };
    int completions = 0;
};

// Settings

TEST_F(QorServerTest, TheSettingsAtCreationAreStoredAndShown) {
    const std::string version = std::to_string(U5C::Version());
    // In order: the active version, the rate, the promotion flag, its text, the bonus, the version
    // the offer is for, and the link flag. The running version is put in so that the offer
    // applies.
    Answer({{"/marvek/settings", {.body = "120,30,1,Обновите,25," + version + ",1"}}});
    const QorServer& client = Start();

    EXPECT_EQ(ProtectedStore().GetInt("ActiveVersion"), 120);
    EXPECT_EQ(ProtectedStore().GetInt("ARate"), 30);
    EXPECT_EQ(client.ShowUpdPromo, 1);
    EXPECT_EQ(client.UpdString, "Обновите");
    EXPECT_EQ(client.tester_bonus, 25);
    // Nothing has been earned yet, so the balance is the bonus alone.
    EXPECT_EQ(LocalUserR::GetR(), 25);
    EXPECT_EQ(client.showTgLink, 1);
    EXPECT_EQ(Balloon(), "Version is out of date. Please update.");
    EXPECT_THAT(DeskCalls(), ElementsAre("ShowCornerLink(1)"));
}

TEST_F(QorServerTest, SettingsThatDoNotReadWholeStopAtTheirFirstBadField) {
    struct Case {
        const char* reply;
        int status;
        int activeVersion, aRate, showUpdPromo, testerBonus;
        const char* balloon;
        std::vector<std::string> calls;
    };
    // A lone number, status 500 and an empty body all count as no network, which writes version 0
    // and rate 50. Otherwise fields are taken in turn up to the first bad one: with 100,x the
    // version is stored, the rate stays and the garage is not told anything. The number 4294967306
    // is 2^32 + 10 and is refused, not wrapped to 10. Spaces and a plus sign are allowed.
    const Case cases[] = {
        {"1", 200, 0, 50, 0, 0, "The network is unavailable.", {"ShowCornerLink(0)"}},
        {"100,10,1,,0,0,0", 500, 0, 50, 0, 0, "The network is unavailable.", {"ShowCornerLink(0)"}},
        {"", 200, 0, 50, 0, 0, "The network is unavailable.", {"ShowCornerLink(0)"}},
        {"50,10,1,,5,0,0", 200, 50, 10, 0, 5, "No update required.", {"ShowCornerLink(0)"}},
        {" +100 ,10,1,x,7", 200, 100, 10, 1, 7, "", {}},
        {"100,x,1,,7,0,0", 200, 100, 77, 0, 0, "", {}},
        {"100,4294967306,1,,7,0,0", 200, 100, 77, 0, 0, "", {}},
        {"100,1e2,1,,7,0,0", 200, 100, 77, 0, 0, "", {}},
    };
    for (const Case& test : cases) {
        // 77 occurs in no reply and is not the fallback 50, so finding it later means that the
        // rate was left alone.
        ProtectedStore().SetInt("ARate", 77);
        Answer({{"/marvek/settings", {.status = test.status, .body = test.reply}}});
        const QorServer& client = Start();

        EXPECT_EQ(ProtectedStore().GetInt("ActiveVersion", -1), test.activeVersion) << test.reply;
        EXPECT_EQ(ProtectedStore().GetInt("ARate"), test.aRate) << test.reply;
        EXPECT_EQ(client.ShowUpdPromo, test.showUpdPromo) << test.reply;
        EXPECT_EQ(client.tester_bonus, test.testerBonus) << test.reply;
        EXPECT_EQ(Balloon(), test.balloon) << test.reply;
        EXPECT_EQ(DeskCalls(), test.calls) << test.reply;
        // The store outlasts the scene, so the version is removed here and one case cannot pass on
        // what another stored.
        ProtectedStore().DeleteKey("ActiveVersion");
    }
}

TEST_F(QorServerTest, AnUpdateIsOfferedOnlyToTheVersionItNames) {
    Answer({{"/marvek/settings", {.body = "1,50,1,,0," + std::to_string(U5C::Version()) + ",0"}}});
    EXPECT_EQ(Start().ShowUpdPromo, 1);
    // The same promotion flag comes back as 0 because the offer names the next version and not the
    // running one.
    Answer({{"/marvek/settings", {.body = "1,50,1,,0," + std::to_string(U5C::Version() + 1) + ",0"}}});
    EXPECT_EQ(Start().ShowUpdPromo, 0);
}

TEST_F(QorServerTest, WithoutTheVersionAnchorTheCornerLinkIsStillSet) {
    // This scene has a garage but no canvas, so there is neither a version anchor nor a balloon.
    AddFile("Scenes/bare.scene.json", R"({"objects": [{"name": "garage", "components": {"Desk": {}}}]})");
    Answer({{"/marvek/settings", {.body = "1,50,0,,0,0,1"}}});
    Start("bare");
    EXPECT_THAT(DeskCalls(), ElementsAre("ShowCornerLink(1)"));
}

TEST_F(QorServerTest, WithoutAServiceEveryRequestFailsAtOnce) {
    QorServer& client = Start();
    // The address is cleared only after Start, so the settings request at creation still reaches
    // the server and the three below do not.
    Configuration::Get().SetForRun("service.address", "");
    const LogCapture log;
    DeskCalls();
    client.GetActiveSettings();
    client.GetMaxId();
    client.AddUser("M_User7", "secret");
    Settle();
    EXPECT_EQ(ProtectedStore().GetInt("ActiveVersion", -1), 0);
    // Each request has its own way to report failure: the link is hidden, the id becomes -1, and a
    // message is shown.
    EXPECT_THAT(DeskCalls(), ElementsAre("ShowCornerLink(0)", "ReceivedMaxId(-1)",
                                         "ShowMessageModal(Сеть недоступна|Network not reachable)"));
    EXPECT_THAT(log.Text(), HasSubstr("no account service is configured"));
    EXPECT_EQ(server.RequestCount(), 1u) << "the settings at creation alone";
}

TEST_F(QorServerTest, ASecondClientGivesWayToTheFirst) {
    QorServer& first = Start();
    DeskCalls();
    // Held replies keep the first client's request open while the second client comes and goes.
    server.SetHandler([](const WebRequest&) { return WebReply{.body = "1", .held = true}; });
    first.CheckUserExists("M_User7");
    // The two requests are the settings and the user check.
    ASSERT_TRUE(FramesUntil(game, [&] { return server.RequestCount() == 2; }));

    Object& second = CreateObject("WebService");
    second.Add<QorServer>();
    game.Frame();
    EXPECT_EQ(FindAll<QorServer>().size(), 1u);
    // Both objects bear the same name, and the lookup must still lead to the first client.
    EXPECT_EQ(FindRole<ServiceSettings>("WebService").Pointer(), static_cast<ServiceSettings*>(&first));
    EXPECT_EQ(server.RequestCount(), 2u) << "the second one asks for nothing";

    server.ReleaseHeld();
    Settle();
    // The first client's open request has survived the removal of the second.
    EXPECT_THAT(DeskCalls(), ElementsAre("SetUsernameResult(1)"));
}

// Accounts

TEST_F(QorServerTest, TheUserExistsCheckHandsOnTheReplyAsItCame) {
    QorServer& client = Start();
    DeskCalls();
    // Each entry holds the status, the body and what should be seen. The body is passed on with
    // its spaces and line break, and a failure becomes an empty text.
    for (const auto& [status, reply, seen] : {std::tuple{200, "1", "1"}, {200, " 0\n", " 0\n"}, {500, "1", ""}}) {
        Answer({{"/marvek/userexists2.php?", {.status = status, .body = reply}}});
        client.CheckUserExists("M_User7");
        Settle();
        EXPECT_EQ(client.user_exists, seen);
        EXPECT_THAT(DeskCalls(), ElementsAre(fmt::format("SetUsernameResult({})", seen)));
    }
    EXPECT_THAT(server.Requests().back().FormFields(),
                ElementsAre(Pair("username", "M_User7"), Pair("hash", kSignedOverUser)));
}

TEST_F(QorServerTest, AnAddedUserBecomesTheGaragesAndStartsWithNoStars) {
    QorServer& client = Start();
    DeskCalls();
    // Stars earned before the account was made must not be carried into it; the check at the end
    // finds 0.
    ProtectedStore().SetInt("offline_stars", 300);
    Answer({{"/marvek/adduser.php?", {.body = "1"}}});
    client.AddUser("M_User7", "secret");
    Settle();

    EXPECT_THAT(Sent("/marvek/adduser.php?"), ElementsAre(Pair("username", "M_User7"), Pair("hash", kSignedOverUser),
                                                          Pair("passhash", kPassHash), Pair("hasimage", "0")));
    EXPECT_EQ(client.add_user, "1");
    // The garage gets the name and password before it hears that the user was added.
    EXPECT_THAT(DeskCalls(), ElementsAre("TakeNewAccount(M_User7,secret)", "AddedUserOk()"));
    EXPECT_EQ(LocalUserR::GetR(), 0);
}

TEST_F(QorServerTest, AnAddedUserThatIsNotPlainlyDoneChangesNothing) {
    const std::string taken =
        "ShowMessageModal(Такой пользователь уже есть в базе\nПожалуйста измените логин и попробуйте еще раз|"
        "This user already exists in the database\nPlease change your login and try again)";
    const std::string offline = "ShowMessageModal(Сеть недоступна|Network not reachable)";
    QorServer& client = Start();
    DeskCalls();
    ProtectedStore().SetInt("offline_stars", 300);
    // The reply has to be exactly 1. Even a line break after it makes it count as a taken name,
    // while a status of 500 counts as no network whatever the body says.
    for (const auto& [status, reply, shown] : {std::tuple{200, "0", taken}, {200, "1\n", taken}, {500, "1", offline}}) {
        Answer({{"/marvek/adduser.php?", {.status = status, .body = reply}}});
        client.AddUser("M_User7", "secret");
        Settle();
        EXPECT_THAT(DeskCalls(), ElementsAre(shown)) << reply;
    }
    // A refused connection has to look the same as a failed status.
    Configuration::Get().SetForRun("service.address", ClosedAddress());
    client.AddUser("M_User7", "secret");
    Settle();
    EXPECT_THAT(DeskCalls(), ElementsAre(offline));
    // None of the four failures may touch the stars, unlike a successful sign-up.
    EXPECT_EQ(LocalUserR::GetR(), 300);
}

TEST_F(QorServerTest, CreatedPasswordsDrawEveryLetterAndDigit) {
    EXPECT_EQ(QorServer::CreatePassword(0), "");
    EXPECT_EQ(QorServer::CreatePassword(-3), "");
    std::set<char> seen;
    // 2000 characters are drawn from 62, so the chance that one of them never turns up is below
    // one in a billion.
    for (int i = 0; i < 200; ++i) {
        const std::string password = QorServer::CreatePassword(10);
        ASSERT_EQ(password.size(), 10u);
        seen.insert(password.begin(), password.end());
    }
    EXPECT_EQ(seen.size(), 62u);
    EXPECT_TRUE(seen.contains('a') && seen.contains('0') && seen.contains('Z'));
    EXPECT_TRUE(std::ranges::all_of(seen, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
}

TEST_F(QorServerTest, UpdateAndDeleteTellTheGarageTheirNumber) {
    QorServer& client = Start();
    DeskCalls();
    struct Case {
        int status;
        const char* reply;
        std::vector<std::string> calls;
    };
    // A failed request is reported as 0, as if the service had refused. A reply that is not a
    // number is not reported at all, so the garage hears nothing.
    const Case cases[] = {
        {200, "1", {"UpdateUserLast(1)", "DeleteUserDataLast(1)"}},
        {200, "0", {"UpdateUserLast(0)", "DeleteUserDataLast(0)"}},
        {500, "1", {"UpdateUserLast(0)", "DeleteUserDataLast(0)"}},
        {200, "done", {}},
        {200, "", {}},
    };
    for (const Case& test : cases) {
        Answer({{"/marvek/updateuser.php?", {test.status, test.reply}},
                {"/marvek/delprofile.php?", {test.status, test.reply}}});
        client.UpdateUser("M_User7", "Вася", "secret", "n3w");
        Settle();
        client.DeleteUserData("M_User7", "secret");
        Settle();
        EXPECT_EQ(DeskCalls(), test.calls) << test.reply;
        // The number is expected only from a good, readable reply; any other outcome must leave 0.
        EXPECT_EQ(client.user_updated, test.calls.empty() ? 0 : test.status == 200 ? std::stoi(test.reply) : 0);
    }
    const std::vector<WebRequest> requests = server.Requests();
    // Each path was asked once per case, so the search runs from the back to find the latest
    // request. It needs at least one, because the result is dereferenced unchecked.
    const auto last = [&](std::string_view path) {
        return std::ranges::find_if(requests.rbegin(), requests.rend(),
                                    [&](const WebRequest& request) { return request.target == path; })
            ->FormFields();
    };
    EXPECT_THAT(
        last("/marvek/updateuser.php?"),
        ElementsAre(Pair("hash", kSignedOverUser), Pair("username_old", "M_User7"), Pair("username_new", "Вася"),
                    Pair("passhash_old", kPassHash), Pair("passhash_new", kNewPassHash)));
    EXPECT_THAT(last("/marvek/delprofile.php?"),
                ElementsAre(Pair("hash", kSignedOverUser), Pair("username", "M_User7"), Pair("passhash", kPassHash)));
}

TEST_F(QorServerTest, TheAccountReadsItsSixNumbers) {
    struct Case {
        int status;
        const char* reply;
        std::array<int, 6> values;
    };
    // There must be exactly six parts: five, or a separator at the end that makes a seventh, give
    // all zeros. Within six parts a bad one becomes 0 alone, so x and the too large 99999999999 do
    // not spoil their neighbours.
    const Case cases[] = {
        {200, "15|,|1|,|0|,|0|,|120|,|0", {15, 1, 0, 0, 120, 0}},
        {200, "15|,|1|,|x|,|0|,|120|,|7", {15, 1, 0, 0, 120, 7}},
        {200, "15|,|1|,|0|,|0|,|120", {}},
        {200, "15|,|1|,|0|,|0|,|120|,|0|,|", {}},
        {200, "15|,|1|,|99999999999|,|0|,|-120|,|0", {15, 1, 0, 0, -120, 0}},
        {500, "15|,|1|,|0|,|0|,|120|,|0", {}},
    };
    QorServer& client = Start();
    for (const Case& test : cases) {
        Answer({{"/marvek/muser.php?", {test.status, test.reply}}});
        std::optional<std::array<int, 6>> received;
        int finished = 0;
        client.GetMUser(
            "M_User7", "secret",
            [&](int a, int b, int c, int d, int e, int f) {
                received = std::array{a, b, c, d, e, f};
                // The flag must already be set when the values arrive, since zeros alone do not
                // tell a failure from a refusal.
                EXPECT_EQ(client.muser_failed, test.status != 200);
            },
            [&] { finished += received.has_value(); });
        Settle();
        EXPECT_EQ(received, test.values) << test.reply;
        EXPECT_EQ(finished, 1) << test.reply;
    }
    EXPECT_THAT(server.Requests().back().FormFields(),
                ElementsAre(Pair("hash", kSignedOverUser), Pair("username", "M_User7"), Pair("passhash", kPassHash)));
}

TEST_F(QorServerTest, TheAvatarGoesUpAsAFilePartAndAnyOutcomeEndsIt) {
    QorServer& client = Start();
    for (const int status : {200, 500}) {
        Answer({{"/marvek/addimage.php?", {status, ""}}});
        Run(client.PostUserImage("M_User7", "secret", "\x89PNG", count));
        Settle();
    }
    // The completion callback runs after status 500 just as after 200.
    EXPECT_EQ(completions, 2);
    const WebRequest sent = server.Requests().back();
    EXPECT_THAT(sent.contentType, HasSubstr("multipart/form-data"));
    // The parts are looked for one by one, because the boundary between them is not known here.
    // The file part carries the bytes unchanged, including the first, which is not ASCII.
    for (const std::string& part : std::vector<std::string>{
             std::string("name=\"username\"\r\n\r\nM_User7\r\n"),
             fmt::format("name=\"passhash\"\r\n\r\n{}\r\n", kPassHash),
             fmt::format("name=\"hash\"\r\n\r\n{}\r\n", kSignedOverUser),
             std::string(
                 "name=\"fileUpload\"; filename=\"screenShot.png\"\r\nContent-Type: image/png\r\n\r\n\x89PNG\r\n")}) {
        EXPECT_THAT(sent.body, HasSubstr(part));
    }
}

TEST_F(QorServerTest, ThePlaceIsKeptOnlyFromANumber) {
    QorServer& client = Start();
    EXPECT_EQ(client.userplace, QorServer::kUnknownPlace);
    struct Case {
        int status;
        const char* reply;
        int place, completions;
    };
    // The cases build on each other. Bad replies leave the unknown place 99999 and do not run the
    // callback, then 3 is read, and the last empty reply neither clears it nor adds a completion.
    const Case cases[] = {
        {200, "", 99999, 0}, {500, "3", 99999, 0}, {200, "x", 99999, 0}, {200, " 3 ", 3, 1}, {200, "", 3, 1}};
    for (const Case& test : cases) {
        Answer({{"/marvek/getuserplace.php?", {test.status, test.reply}}});
        Run(client.ieGetUserPlace(42, count));
        Settle();
        EXPECT_EQ(client.userplace, test.place) << test.reply;
        EXPECT_EQ(completions, test.completions) << test.reply;
    }
    EXPECT_THAT(server.Requests().back().FormFields(), ElementsAre(Pair("id", "42"), Pair("hash", kSignedOver42)));
}

TEST_F(QorServerTest, TheHighestIdIsToldAlsoWhenItFails) {
    QorServer& client = Start();
    DeskCalls();
    for (const auto& [status, reply] : {std::pair{200, "44"}, {500, "44"}, {200, "many"}}) {
        Answer({{"/marvek/maxid.php?", {status, reply}}});
        client.GetMaxId();
        Settle();
    }
    // Three requests give two calls: the failure is told as -1, but a reply that is not a number
    // is not told.
    EXPECT_THAT(DeskCalls(), ElementsAre("ReceivedMaxId(44)", "ReceivedMaxId(-1)"));
    EXPECT_EQ(client.maxid, -1);
    EXPECT_THAT(server.Requests().back().FormFields(), ElementsAre(Pair("hash", kSignedMaxId)));
}

// Rooms, leaders and respect

TEST_F(QorServerTest, PagesAndRoomsKeepTheReplyAsItCameAndNotAFailure) {
    QorServer& client = Start();
    Answer({{"/marvek/display.php?", {.body = "1|||Вася|||120|||0|||15&&&"}}, {"/marvek/rooms.php?", {.body = ""}}});
    // An old text shows whether a reply replaces it: an empty room list must, and the failures
    // further down must not.
    client.DisplayText = "old";
    // The two routines run side by side and share DisplayText, so each callback notes the text at
    // its own moment, and the order between them is left open.
    std::vector<std::string> seen;
    Run(client.DisplayLeaders(20, [&] { seen.push_back("leaders:" + client.DisplayText); }));
    Run(client.DisplayRooms([&] { seen.push_back("rooms:" + client.DisplayText); }, [&] { seen.push_back("then"); }));
    Settle();
    EXPECT_THAT(seen, testing::UnorderedElementsAre("leaders:1|||Вася|||120|||0|||15&&&", "rooms:", "then"));
    EXPECT_THAT(Sent("/marvek/display.php?"),
                ElementsAre(Pair("hash", kSignedOverStartHash), Pair("starthash", "starthash"), Pair("start", "20")));
    EXPECT_THAT(Sent("/marvek/rooms.php?"),
                ElementsAre(Pair("hash", kSignedOverStartHash), Pair("starthash", "starthash")));

    Answer({{"/marvek/display.php?", {500, "x"}}, {"/marvek/rooms.php?", {500, ""}}});
    client.DisplayText = "old";
    Run(client.DisplayLeaders(0, count));
    Run(client.DisplayRooms(count, count));
    Settle();
    // After a failure neither of the callbacks given to the rooms routine runs, nor the one for
    // the leaders.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(client.DisplayText, "old");
}

TEST_F(QorServerTest, ARoomIsAnnouncedWithoutItsPlayerCountAndRemovedByName) {
    QorServer& client = Start();
    DeskCalls();
    for (const auto& [status, reply] : {std::pair{200, "1"}, {200, "0"}, {500, "1"}}) {
        Answer({{"/marvek/addroom.php?", {status, reply}}});
        // The 1 after the room's name is the player count, which has no field in the request; the
        // 10 after it is sent as max_players.
        client.AddRoomOnline("10.0.0.2", 7777, "Двор", 1, 10, 2, "", 100);
        Settle();
        // The room's reply lands in the same field as that of a new user. A failure empties it,
        // and only a reply of 1 is announced to the garage.
        EXPECT_EQ(client.add_user, status == 200 ? reply : "");
    }
    EXPECT_THAT(DeskCalls(), ElementsAre("AddedRoomOk()"));
    EXPECT_THAT(server.Requests().back().FormFields(),
                ElementsAre(Pair("address", "10.0.0.2"), Pair("port", "7777"), Pair("room_name", "Двор"),
                            Pair("max_players", "10"), Pair("map", "2"), Pair("pass", ""),
                            Pair("hash", kSignedOverRoom), Pair("version", "100")));

    client.DelRoom("Двор");
    Settle();
    EXPECT_THAT(Sent("/marvek/delroom.php?"), ElementsAre(Pair("room_name", "Двор"), Pair("hash", kSignedOverRoom)));
    EXPECT_THAT(DeskCalls(), IsEmpty());
}

TEST_F(QorServerTest, RespectAndOssAreSetOverThePassHashOrTheName) {
    QorServer& client = Start();
    struct Case {
        int status;
        const char* reply;
        int updated, completions;
    };
    // A failure sets 0 and still completes. A reply that is not a number also leaves 0, but the
    // callback does not run.
    const Case cases[] = {{200, "1", 1, 1}, {500, "1", 0, 1}, {200, "yes", 0, 0}};
    for (const Case& test : cases) {
        Answer({{"/marvek/setuserrespect.php?", {test.status, test.reply}},
                {"/marvek/setuserrespect2.php?", {test.status, test.reply}},
                {"/marvek/setuseross.php?", {test.status, test.reply}}});
        completions = 0;
        // The 5 would still be there if a bad reply did not reset the value.
        client.respect_updated = 5;
        Run(client.ieSetUserRespect(42, "secret", 120, count));
        Settle();
        EXPECT_EQ(client.respect_updated, test.updated) << test.reply;
        // Given a name instead of an id, the routine goes to another path and signs the name.
        Run(client.ieSetUserRespect(std::string("M_User7"), "secret", 120, count));
        Settle();
        EXPECT_EQ(client.respect_updated, test.updated) << test.reply;
        client.SetUserOss(42, "secret", 3, count);
        Settle();
        EXPECT_EQ(client.oss_updated, test.updated) << test.reply;
        // Three requests were made in this case, so the count is 3 or 0.
        EXPECT_EQ(completions, 3 * test.completions) << test.reply;
    }
    const auto last = [&](std::string_view path) {
        const std::vector<WebRequest> requests = server.Requests();
        return std::ranges::find_if(requests.rbegin(), requests.rend(),
                                    [&](const WebRequest& request) { return request.target == path; })
            ->FormFields();
    };
    EXPECT_THAT(last("/marvek/setuserrespect.php?"), ElementsAre(Pair("hash", kSignedOverPassHash), Pair("id", "42"),
                                                                 Pair("passhash", kPassHash), Pair("respect", "120")));
    EXPECT_THAT(last("/marvek/setuserrespect2.php?"),
                ElementsAre(Pair("hash", kSignedOverUser), Pair("username", "M_User7"), Pair("passhash", kPassHash),
                            Pair("respect", "120")));
    EXPECT_THAT(last("/marvek/setuseross.php?"), ElementsAre(Pair("hash", kSignedOverPassHash), Pair("id", "42"),
                                                             Pair("passhash", kPassHash), Pair("oss", "3")));

    const std::size_t sent = server.RequestCount();
    completions = 0;
    // An id of 0 belongs to no account, so nothing is sent and the callback does not run.
    client.SetUserOss(0, "secret", 3, count);
    Settle();
    EXPECT_EQ(server.RequestCount(), sent);
    EXPECT_EQ(completions, 0);
}

TEST_F(QorServerTest, RespectByNameIsReadOnlyFromANumber) {
    QorServer& client = Start();
    // The first reply sets -12, which the failure and the unreadable reply must both leave in
    // place. A number with words after it is not accepted for its beginning.
    for (const auto& [status, reply] : {std::pair{200, "-12"}, {500, "7"}, {200, "7 points"}}) {
        Answer({{"/marvek/getrespect.php?", {status, reply}}});
        Run(client.ieGetRespect("M_User7", count));
        Settle();
    }
    EXPECT_EQ(client.received_respect, -12);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(server.Requests().back().FormFields(),
                ElementsAre(Pair("username", "M_User7"), Pair("hash", kSignedOverUser)));
}

TEST_F(QorServerTest, AnAutomaticAccountIsTakenAsFarAsItReadsAndItsPasswordIsNeverLogged) {
    QorServer& client = Start();
    const LogCapture log;
    Answer({{"/marvek/adduserauto.php?", {.body = "M_User9,Pw0rdXyz12,9"}}});
    Run(client.ieAddUserAuto(count));
    Settle();
    EXPECT_EQ(client.new_user, "M_User9");
    EXPECT_EQ(client.new_pass, "Pw0rdXyz12");
    EXPECT_EQ(client.new_user_id, 9);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(Sent("/marvek/adduserauto.php?"), ElementsAre(Pair("hash", kSignedOverNothing)));

    // Without a third field the new name and password are taken, but the id stays at the earlier
    // 9. So an id is not proof that it belongs to the name beside it.
    Answer({{"/marvek/adduserauto.php?", {.body = "M_User10,Other"}}});
    Run(client.ieAddUserAuto(count));
    Settle();
    EXPECT_EQ(client.new_user, "M_User10");
    EXPECT_EQ(client.new_pass, "Other");
    EXPECT_EQ(client.new_user_id, 9);

    Answer({{"/marvek/adduserauto.php?", {500, "Broken,Pass,11"}}});
    Run(client.ieAddUserAuto(count));
    Settle();
    // Nothing is taken from a failed request, even though its body would read well.
    EXPECT_EQ(client.new_user, "M_User10");
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(log.Text(),
                AllOf(HasSubstr("M_User9"), Not(HasSubstr("Pw0rd")), Not(HasSubstr("Other")), Not(HasSubstr("Pass"))));
}

TEST_F(QorServerTest, NoPasswordPassHashOrKeyReachesTheLog) {
    // The capture starts before the client, so its first request is covered too.
    const LogCapture log;
    QorServer& client = Start();
    // This path fails with 500, and the others that have no reply set get 404, so what is logged
    // about failures is checked as well.
    Answer({{"/marvek/muser.php?", {500, "x"}}});
    client.AddUser("M_User7", "secret");
    client.UpdateUser("M_User7", "Вася", "secret", "n3w");
    client.DeleteUserData("M_User7", "secret");
    client.GetMUser("M_User7", "secret", [](int, int, int, int, int, int) {});
    Run(client.ieSetUserRespect(42, "secret", 1));
    Run(client.PostUserImage("M_User7", "secret", "png", {}));
    Settle();
    // An empty log would pass the checks below without proving anything.
    EXPECT_FALSE(log.Text().empty());
    for (const std::string& secret : std::vector<std::string>{
             std::string("secret"), std::string("n3w"), std::string(kPassHash), std::string(kNewPassHash),
             Configuration::Get().Text("service.signingKey"), Configuration::Get().Text("service.signingPrefix")}) {
        EXPECT_THAT(log.Text(), Not(HasSubstr(secret)));
    }
}

TEST_F(QorServerTest, AHandedOverRequestGoesWithItsCaller) {
    QorServer& client = Start();
    // The reply is held back, so the request is certain to be open when its caller is destroyed.
    server.SetHandler([](const WebRequest&) { return WebReply{.body = "1|||a|||1|||0|||0", .held = true}; });
    Run(client.DisplayLeaders(0, count));
    ASSERT_TRUE(FramesUntil(game, [&] { return server.RequestCount() == 2; }));

    Destroy(Find("caller"));
    // The connection has to close while the reply is still held, which shows that the request was
    // dropped and did not just finish.
    EXPECT_TRUE(FramesUntil(game, [&] { return Http::Get().InFlight() == 0 && server.OpenConnections() == 0; }));
    // A late reply must find nobody to run the callback or to write DisplayText.
    server.ReleaseHeld();
    Settle();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(client.DisplayText, "");
}

}  // namespace
}  // namespace marvek
