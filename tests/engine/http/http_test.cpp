/*
 * Runs the HTTP client against a small server within the test and checks both ends: the outcome
 * the caller gets and the request the server recorded. Most tests go through a routine that awaits
 * its call, while the test runs game frames until the outcome is there. Tests of slow replies have
 * the server hold its answer until ReleaseHeld, which fixes the order of events without timing.
 * The fetcher's outcome is shared by all fetches of one test and has to be cleared before another.
 */
#include "engine/http/http.h"

#include "engine/scene/describe.h"
#include "support/game_test.h"
#include "support/web_server.h"

namespace marvek {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

/// Sends one request from a routine and keeps what came back.
class Fetcher : public Component {
public:
    std::optional<HttpOutcome> outcome;
    bool resumedOnMainThread = false;

    // Suspends until the call has finished. The request is taken by value because the routine
    // outlives the statement that starts it, and a reference to the caller's temporary would
    // dangle.
    Task Fetch(HttpRequest request) {
        HttpCall call = Http::Get().Send(std::move(request));
        co_await call.Finished();
        resumedOnMainThread = std::this_thread::get_id() == mainThread;
        // Set last, since the waiting test takes a filled outcome as the sign that the routine is
        // done.
        outcome = call.Outcome();
    }

    // Taken when the component is built, which the fixture does on the thread that runs the test.
    const std::thread::id mainThread = std::this_thread::get_id();
};

COMPONENT(Fetcher) {}

class HttpTest : public GameTest {
protected:
    Fetcher& fetcher = CreateObject("fetcher").Add<Fetcher>();
    WebServer server;

    // Starts the routine and runs frames until it has stored an outcome. The result refers to the
    // fetcher's own field, so a later fetch changes what an earlier reference shows. An outcome
    // left from before would end the wait at once.
    const HttpOutcome& Fetch(HttpRequest request) {
        fetcher.StartRoutine(fetcher.Fetch(std::move(request)));
        EXPECT_TRUE(FramesUntil(game, [&] { return fetcher.outcome.has_value(); }));
        if (!fetcher.outcome) fetcher.outcome = HttpOutcome{.error = "no outcome"};
        return *fetcher.outcome;
    }
};

TEST_F(HttpTest, AFormPostSendsItsFieldsInOrderAndResumesOnTheMainThread) {
    server.Answer(200, "1,50,0,,0,0,0");
    // The values hold characters with a meaning in form encoding, and one is empty: it must still
    // arrive as a field.
    const HttpOutcome& outcome = Fetch(
        HttpRequest::Form(server.Address() + "/marvek/adduser.php?",
                          {{"username", "Вася & Co=1"}, {"hash", "a+b/c%"}, {"passhash", ""}, {"hasimage", "0"}}));

    EXPECT_FALSE(outcome.failed) << outcome.error;
    EXPECT_EQ(outcome.body, "1,50,0,,0,0,0");
    EXPECT_TRUE(fetcher.resumedOnMainThread);
    const WebRequest request = server.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/marvek/adduser.php?");
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    EXPECT_THAT(request.FormFields(), ElementsAre(Pair("username", "Вася & Co=1"), Pair("hash", "a+b/c%"),
                                                  Pair("passhash", ""), Pair("hasimage", "0")));
}

TEST_F(HttpTest, AFormBodyEscapesAllButTheUnreservedCharacters) {
    // A space becomes %20 rather than a plus, and a real plus becomes %2B, so the two cannot be
    // confused. The Cyrillic letter is escaped byte by byte, as D1 and 91.
    EXPECT_EQ(FormBody({{"a b", "x&y=z"}, {"ё", "-._~+"}}), "a%20b=x%26y%3Dz&%D1%91=-._~%2B");
    EXPECT_EQ(FormBody({}), "");
}

TEST_F(HttpTest, AMultipartPostCarriesTheTextFieldsAndOneFile) {
    // The explicit length keeps the zero byte in the middle, at which a plain literal would end.
    const std::string picture("\x89PNG\r\n\x1a\n\0binary", 16);
    const HttpOutcome& outcome = Fetch(HttpRequest::Multipart(server.Address() + "/marvek/addimage.php?",
                                                              {{"username", "Вася"}, {"passhash", "p"}},
                                                              {"fileUpload", "screenShot.png", "image/png", picture}));

    EXPECT_FALSE(outcome.failed) << outcome.error;
    const WebRequest request = server.Requests().at(0);
    EXPECT_THAT(request.contentType, HasSubstr("multipart/form-data; boundary="));
    const std::size_t name = request.body.find("name=\"username\"\r\n\r\nВася\r\n");
    const std::size_t pass = request.body.find("name=\"passhash\"\r\n\r\np\r\n");
    const std::size_t file = request.body.find(
        "name=\"fileUpload\"; filename=\"screenShot.png\"\r\nContent-Type: image/png\r\n\r\n" + picture + "\r\n");
    EXPECT_NE(name, std::string::npos);
    // npos is the largest size, so name < pass < file together with file being found proves that
    // all three are there, in this order.
    EXPECT_LT(name, pass);
    EXPECT_LT(pass, file);
    EXPECT_NE(file, std::string::npos);
}

TEST_F(HttpTest, ALargeFileGoesWithoutWaitingForAGoAhead) {
    const std::string picture(2 << 20, 'p');
    const HttpOutcome& outcome =
        Fetch(HttpRequest::Multipart(server.Address() + "/up", {}, {"fileUpload", "tmp_name", "image/png", picture}));
    EXPECT_FALSE(outcome.failed) << outcome.error;
    EXPECT_THAT(server.Requests().at(0).body, HasSubstr(picture));
    // For a large body an HTTP client may send an Expect header and wait for the server's interim
    // reply before the body. An empty value shows that none was sent.
    EXPECT_EQ(server.Requests().at(0).expect, "");
}

TEST_F(HttpTest, ADownloadGetsThePathAlone) {
    server.Answer(200, std::string("bytes\0and more", 14));
    const HttpOutcome& outcome = Fetch(HttpRequest::Get(server.Address() + "/marvek/settings"));

    EXPECT_EQ(outcome.body, std::string("bytes\0and more", 14));
    EXPECT_EQ(server.Requests().at(0).method, "GET");
    EXPECT_EQ(server.Requests().at(0).target, "/marvek/settings");
}

TEST_F(HttpTest, AnErrorStatusFailsWithItsBody) {
    server.Answer(500, "1");
    const HttpOutcome& outcome = Fetch(HttpRequest::Get(server.Address() + "/marvek/settings"));

    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.status, 500);
    EXPECT_EQ(outcome.error, "HTTP 500");
    EXPECT_EQ(outcome.body, "1");
}

TEST_F(HttpTest, AClosedPortFailsWithTheTransportsText) {
    const HttpOutcome& outcome = Fetch(HttpRequest::Get(ClosedAddress() + "/marvek/settings"));

    EXPECT_TRUE(outcome.failed);
    // No reply came, so there is no status to report, unlike the 500 above, which keeps both its
    // status and its body.
    EXPECT_EQ(outcome.status, 0);
    // Leaves out the first letter so that either case of it matches.
    EXPECT_THAT(outcome.error, HasSubstr("onnect"));
}

TEST_F(HttpTest, AReplyBeyondTheBoundFails) {
    // One byte over the limit; what had arrived by then is dropped rather than handed over cut
    // short.
    server.Answer(200, std::string(Http::kMaxReplyBytes + 1, 'x'));
    const HttpOutcome& outcome = Fetch(HttpRequest::Get(server.Address() + "/big"));

    EXPECT_TRUE(outcome.failed);
    EXPECT_THAT(outcome.error, HasSubstr("larger than"));
    EXPECT_EQ(outcome.body, "");
}

TEST_F(HttpTest, PlainHttpGoesOnlyToThisMachine) {
    // This address belongs to a block reserved for documentation, so no real host is meant to
    // answer there.
    const HttpOutcome& outcome = Fetch(HttpRequest::Get("http://192.0.2.1/marvek/settings"));

    EXPECT_TRUE(outcome.failed);
    EXPECT_THAT(outcome.error, HasSubstr("plain HTTP is refused"));
    EXPECT_EQ(Http::Get().InFlight(), 0u);
}

TEST_F(HttpTest, AServerThatNoAuthorityVouchesForIsNotTrusted) {
    const SelfSignedServer pretender;
    const HttpOutcome& outcome = Fetch(HttpRequest::Get(pretender.Address() + "/marvek/settings"));

    EXPECT_TRUE(outcome.failed);
    EXPECT_THAT(outcome.error, HasSubstr("certificate"));
    EXPECT_EQ(outcome.body, "");
}

TEST_F(HttpTest, OtherSchemesNeverLeave) {
    for (const char* address : {"file:///etc/passwd", "/marvek/settings", "marvek/settings", ""}) {
        // Without this the wait in Fetch would end at once on the previous address's outcome, and
        // that address would be checked twice.
        fetcher.outcome.reset();
        const HttpOutcome& outcome = Fetch(HttpRequest::Get(address));
        EXPECT_EQ(outcome.error, "only http and https addresses are fetched") << address;
    }
    EXPECT_EQ(Http::Get().InFlight(), 0u);
}

TEST_F(HttpTest, LoopbackAddressesAreKnownByTheirHost) {
    // The whole 127 block counts as loopback, the case of the scheme does not matter, and a user
    // name before the @ is skipped.
    for (const char* address : {"http://127.0.0.1:8080/x", "https://localhost", "http://[::1]:80/", "HTTP://127.1.2.3",
                                "http://user@127.0.0.1/"}) {
        EXPECT_TRUE(IsLoopbackAddress(address)) << address;
    }
    for (const char* address :
         {"", "127.0.0.1", "ftp://127.0.0.1", "http://127.0.0.1.example/", "http://10.0.0.1",
          "http://localhost.example", "http://127.0.0.1@example.org/", "http://[::2]/", "http://127.0.0.256/"}) {
        EXPECT_FALSE(IsLoopbackAddress(address)) << address;
    }
}

TEST_F(HttpTest, ARoutineStoppedWhileItWaitsGivesUpItsRequest) {
    server.SetHandler([](const WebRequest&) { return WebReply{.body = "late", .held = true}; });
    Routine routine = fetcher.StartRoutine(fetcher.Fetch(HttpRequest::Get(server.Address() + "/slow")));
    ASSERT_TRUE(FramesUntil(game, [&] { return server.RequestCount() == 1; }));

    routine.Stop();
    // Both ends are checked: the client has dropped the request and the server has seen the
    // connection close.
    EXPECT_TRUE(FramesUntil(game, [&] { return Http::Get().InFlight() == 0 && server.OpenConnections() == 0; }));
    server.ReleaseHeld();
    // Gives a routine that was wrongly still waiting time to resume and store the late reply.
    for (int frame = 0; frame < 10; ++frame) game.Frame();
    EXPECT_FALSE(fetcher.outcome.has_value());
}

TEST_F(HttpTest, QuittingWithARequestInFlightLeavesNothingOpen) {
    server.SetHandler([](const WebRequest&) { return WebReply{.held = true}; });
    // This call is held by the test and not by a routine, so it can still be asked after the
    // restart and must not claim to be done.
    HttpCall call = Http::Get().Send(HttpRequest::Get(server.Address() + "/slow"));
    ASSERT_TRUE(FramesUntil(game, [&] { return server.RequestCount() == 1; }));

    game.Restart();
    EXPECT_TRUE(FramesUntil(game, [&] { return server.OpenConnections() == 0; }));
    EXPECT_FALSE(call.Done());
}

TEST_F(HttpTest, AReplyThatTakesItsTimeArrivesWhenItComes) {
    server.SetHandler([](const WebRequest&) { return WebReply{.body = "late", .held = true}; });
    HttpCall call = Http::Get().Send(HttpRequest::Get(server.Address() + "/slow"));
    ASSERT_TRUE(FramesUntil(game, [&] { return server.RequestCount() == 1; }));
    for (int frame = 0; frame < 10; ++frame) game.Frame();
    EXPECT_FALSE(call.Done());

    server.ReleaseHeld();
    ASSERT_TRUE(FramesUntil(game, [&] { return call.Done(); }));
    EXPECT_EQ(call.Outcome().body, "late");
}

TEST_F(HttpTest, ManyRequestsRunAtOnce) {
    // Each reply repeats the path asked for, so a reply handed to the wrong call shows up below.
    server.SetHandler([](const WebRequest& request) { return WebReply{.body = request.target}; });
    std::vector<HttpCall> calls;
    for (int i = 0; i < 20; ++i)
        calls.push_back(Http::Get().Send(HttpRequest::Get(server.Address() + "/" + std::to_string(i))));

    ASSERT_TRUE(FramesUntil(game, [&] { return std::ranges::all_of(calls, &HttpCall::Done); }));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(calls[i].Outcome().body, "/" + std::to_string(i));
}

}  // namespace
}  // namespace marvek
