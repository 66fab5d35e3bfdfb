/*
 * Runs a player's account record against a local web server, from stored credentials to the values
 * loaded from the service. GetInfo only starts the request, so a test has to call Settle before it
 * looks at the result. The server answers the account path with whatever the test put in the
 * account field, and any other path with plain settings.
 */
#include "webservice/account/muser.h"

#include "engine/assets/configuration.h"
#include "engine/core/log.h"
#include "engine/http/http.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "support/game_test.h"
#include "support/web_server.h"
#include "webservice/service/qor_server.h"

namespace marvek {
namespace {

using testing::HasSubstr;
using testing::Not;

class MuserTest : public GameTest {
protected:
    MuserTest() {
        server.SetHandler([this](const WebRequest& request) {
            if (request.target == "/marvek/muser.php?") return account;
            return WebReply{.body = "1,50,0,,0,0,0"};
        });
        Configuration::Get().SetForRun("service.address", server.Address() + "/");
        client = &CreateObject("WebService").Add<QorServer>();
        Settle();
    }

    void Settle() { ASSERT_TRUE(FramesUntilQuiet(game)); }

    WebServer server;
    WebReply account{.body = "17|,|1|,|2|,|0|,|42|,|3"};
    QorServer* client = nullptr;
};

TEST_F(MuserTest, TheCredentialsGoThroughTheStoreAndNeverIntoTheLog) {
    const LogCapture log;
    Muser user(client);
    user.username = "M_User7";
    user.password = "s3cretPass";
    user.SaveLoginDataToDevice();

    // A second record starts empty, so what it holds after loading can only have come from the
    // store.
    Muser next(client);
    next.LoadLoginDataFromDevice();
    EXPECT_EQ(next.username, "M_User7");
    EXPECT_EQ(next.password, "s3cretPass");
    int finished = 0;
    next.GetInfo([&] { ++finished; });
    Settle();
    EXPECT_EQ(finished, 1);
    EXPECT_THAT(log.Text(), Not(HasSubstr("s3cretPass")));

    // Logging out clears the stored name and password as well as this record's own values, so a
    // later record finds nothing to load.
    next.Unlogin();
    Muser after(client);
    after.LoadLoginDataFromDevice();
    EXPECT_EQ(after.username, "");
    EXPECT_EQ(after.password, "");
    EXPECT_EQ(next.loadStatus, MuserStatus::muDefault);
    EXPECT_EQ(next.id, 0);
    EXPECT_EQ(next.respect, 0);
}

TEST_F(MuserTest, TheSixValuesArriveInOrder) {
    Muser user(client);
    user.username = "M_User7";
    user.GetInfo();
    // The reply cannot have been taken in yet, so the status is still the default one.
    EXPECT_EQ(user.loadStatus, MuserStatus::muDefault);
    Settle();
    EXPECT_EQ(user.loadStatus, MuserStatus::muLoaded);
    EXPECT_EQ((std::array{user.id, user.has_image, user.status, user.banned, user.respect, user.oss}),
              (std::array{17, 1, 2, 0, 42, 3}));
    EXPECT_TRUE(user.LoggedIn());
    EXPECT_FALSE(client->muser_failed);
}

TEST_F(MuserTest, RefusedAndFailedRequestsLoadZerosAndTellThemApart) {
    struct Case {
        WebReply reply;
        bool failed;
    };
    // A refusal is a good reply full of zeros, a failure is status 500. Both end as loaded with id
    // 0, and only muser_failed differs.
    const Case cases[] = {{{.body = "0|,|0|,|0|,|0|,|0|,|0"}, false}, {{.status = 500, .body = "17"}, true}};
    for (const Case& test : cases) {
        account = test.reply;
        Muser user(client);
        user.username = "M_User7";
        // A value other than 0 beforehand shows that loading really writes the zero.
        user.id = 5;
        int finished = 0;
        user.GetInfo([&] { ++finished; });
        Settle();
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(user.loadStatus, MuserStatus::muLoaded);
        EXPECT_EQ(user.id, 0);
        EXPECT_FALSE(user.LoggedIn());
        EXPECT_EQ(client->muser_failed, test.failed);
    }
}

TEST_F(MuserTest, WithoutANameNothingIsAskedAndNothingFinishes) {
    Muser user(client);
    int finished = 0;
    user.GetInfo([&] { ++finished; });
    Settle();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(user.loadStatus, MuserStatus::muDefault);
    // Counts the account path alone, because the client has already asked for its settings.
    EXPECT_EQ(std::ranges::count(server.Requests(), std::string("/marvek/muser.php?"), &WebRequest::target), 0);
}

TEST_F(MuserTest, AReplyForARecordThatIsGoneIsDropped) {
    int finished = 0;
    {
        Muser user(client);
        user.username = "M_User7";
        // The record dies at the end of this block with its request still open, so the callback
        // must not run when the reply comes.
        user.GetInfo([&] { ++finished; });
    }
    Settle();
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace marvek
