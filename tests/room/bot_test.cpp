/*
 * Runs the bot program against real servers and judges it by the one line of JSON it prints and by
 * the room server's log. The fixture starts the account service and then the room, and RunBots
 * starts the bots, waits for their report and their exit, and hands the parsed report to the test.
 * The tests check ordinary play, the consistency of the timing figures, and the server's treatment
 * of a hostile bot.
 */
#include <memory>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "room_client.h"
#include "room_process.h"
#include "service_process.h"

namespace marvek {
namespace {

/// marvek-bot as players run it: against a real account service and a real room server, each in a process of its
/// own.
class BotTest : public testing::Test {
protected:
    // The order matters: the room server is given the data folder and the service's address on its
    // command line, so both must exist before it starts. Port 0 lets the system choose a free
    // port, which RunBots learns from Listening.
    void SetUp() override {
        WriteRoomData(folder_.Path() / "data");
        service_ = std::make_unique<account::ServiceProcess>(folder_.Path() / "service", "");
        room_ = std::make_unique<RoomProcess>(
            folder_.Path() / "room.log",
            std::vector<std::string>{"--service", service_->Url(), "--listen", "127.0.0.1:0", "--map", "mrw", "--name",
                                     "Bots", "--data-dir", (folder_.Path() / "data").string()});
    }

    /// The bots' report, after they have played for `seconds`.
    Json RunBots(int count, double seconds, std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{(ProgramFolder() / "marvek-bot").string(),
                                           "--room",
                                           room_->Listening()[0],
                                           "--service",
                                           service_->Url(),
                                           "--count",
                                           std::to_string(count),
                                           "--seconds",
                                           fmt::format("{}", seconds),
                                           "--data-dir",
                                           (folder_.Path() / "data").string()};
        // The extra options go last, after the common ones.
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        int pipe[2];
        if (::pipe(pipe) != 0) throw std::runtime_error("cannot make a pipe");
        const pid_t bots = account::SpawnProgram(arguments, pipe[1], folder_.Path() / "bots.log");
        // The child keeps its own copy of the writing end. Were this one left open, bots that quit
        // without a report would never give the reader an end of file, and it would wait out its
        // whole patience.
        close(pipe[1]);
        // A minute beyond the playing time, for starting and finishing: 5 s of play allow 65 s.
        // The limit applies twice, once to the report and once to the exit.
        const auto patience = std::chrono::milliseconds(static_cast<int>(seconds * 1000) + 60'000);
        const std::string line = account::ReadOutputLine(pipe[0], patience);
        close(pipe[0]);
        // A bad exit status is recorded as a failure but does not end the test, so a report that
        // did arrive is still examined. A missing or malformed one throws below, as there is
        // nothing to return.
        EXPECT_EQ(account::WaitForExit(bots, patience), 0) << BotLog();
        const std::optional<Json> report = Json::TryParse(line);
        if (!report) throw std::runtime_error(fmt::format("no report but \"{}\"; the log: {}", line, BotLog()));
        return *report;
    }

    // A log that cannot be read becomes an empty string, so these can be used freely in failure
    // messages.
    std::string BotLog() const { return ReadBoundedFile(folder_.Path() / "bots.log", 1 << 20).value_or(""); }
    std::string RoomLog() const { return ReadBoundedFile(room_->LogFile(), 1 << 22).value_or(""); }

    // Members are destroyed in reverse order: the room server goes first, then the service it
    // talks to, and last the folder that holds their files.
    TemporaryFolder folder_;
    std::unique_ptr<account::ServiceProcess> service_;
    std::unique_ptr<RoomProcess> room_;
};

TEST_F(BotTest, BotsJoinDriveAndSeeEachOther) {
    const Json report = RunBots(4, 5);
    EXPECT_EQ(report.At("joined").AsInt(), 4) << BotLog();
    EXPECT_EQ(report.At("dropped").AsInt(), 0) << BotLog();
    // Each of the four sees the other three, itself not counted.
    for (const Json& saw : report.At("saw").Items(4)) EXPECT_EQ(saw.AsInt(), 3);
    EXPECT_GT(report.At("down_bytes_per_s").AsDouble(), report.At("up_bytes_per_s").AsDouble())
        << "each hears three cars and sends one";
    EXPECT_GT(report.At("up_bytes_per_s").AsDouble(), 0);
    EXPECT_GT(report.At("relay_samples").AsInt(), 0);
    EXPECT_GT(report.At("relay_ms_p99").AsDouble(), 0);
    EXPECT_GT(report.At("pose_samples").AsInt(), 0);
    EXPECT_EQ(report.At("jumps").AsInt(), 0);
    // They turn as cars do, never pulled sideways beyond what tyres hold, rather than about at a place.
    EXPECT_GT(report.At("side_pull_max").AsDouble(), 0.5);
    EXPECT_LE(report.At("side_pull_max").AsDouble(), 6.5);
    for (const Json& bot : report.At("bots").Items(4)) {
        EXPECT_FALSE(bot.At("hostile").AsBool());
        EXPECT_EQ(bot.At("joins").AsInt(), 1);
        EXPECT_EQ(bot.At("odd").AsInt(), 0);
        // They chat, and take the bonuses on the map's four places as they drive between them.
        EXPECT_GE(bot.At("chat").AsInt(), 4) << "a line of each bot";
        EXPECT_GT(bot.At("bonuses").AsInt(), 0);
    }
    EXPECT_THAT(RoomLog(), testing::HasSubstr("joins with Uaz"));
    EXPECT_THAT(RoomLog(), testing::HasSubstr("joins with Vesta"));
}

TEST_F(BotTest, TheReportCountsTheFarSamplesAndTheBotsOwnStallsAfterTheWarmUp) {
    const Json whole = RunBots(2, 5);
    // Both runs last equally long and differ only in the warm-up. By the estimate at the end, 2 s
    // of 3.5 remain, about 0.57 of the samples; the bound of 0.8 leaves room for uneven timing.
    const Json settled = RunBots(2, 5, {"--settle", "3"});
    for (const Json* report : {&whole, &settled}) {
        SCOPED_TRACE(report->Dump());
        const std::int64_t samples = report->At("pose_samples").AsInt();
        const std::int64_t unstalled = report->At("pose_samples_without_stalls").AsInt();
        EXPECT_GT(samples, 0);
        // A sample beyond the larger limit is also beyond the smaller one, so the counts can only
        // shrink as the limit grows.
        EXPECT_LE(report->At("pose_over_1_5m").AsInt(), report->At("pose_over_0_5m").AsInt());
        EXPECT_LE(report->At("pose_over_0_5m").AsInt(), samples);
        EXPECT_LE(unstalled, samples);
        // Leaving samples out can lower the maximum but never raise it.
        EXPECT_LE(report->At("pose_error_m_max_without_stalls").AsDouble(), report->At("pose_error_m_max").AsDouble());
        EXPECT_LE(report->At("pose_error_m_p99_without_stalls").AsDouble(),
                  report->At("pose_error_m_max_without_stalls").AsDouble());
        const std::int64_t stalls = report->At("bot_stalls").AsInt();
        EXPECT_GE(stalls, 0);
        // Whether a bot stalls depends on how busy the machine is, so both outcomes are accepted
        // and each is checked for figures that agree with it.
        if (stalls == 0) {
            EXPECT_EQ(unstalled, samples) << "with no stall, every sample follows none";
            EXPECT_EQ(report->At("bot_stall_ms_max").AsDouble(), 0);
        } else {
            EXPECT_GT(report->At("bot_stall_ms_max").AsDouble(), 100);
        }
    }
    // Cars are judged a second after they are first shown, about a second and a half into the run: a warm-up of 3 s
    // leaves some 2 s of 3.5.
    EXPECT_LT(static_cast<double>(settled.At("pose_samples").AsInt()),
              0.8 * static_cast<double>(whole.At("pose_samples").AsInt()));
}

TEST_F(BotTest, TheServerDropsAHostileBotForEachTrickAndTheOthersPlayOn) {
    const Json report = RunBots(4, 16, {"--hostile"});
    const Json::ItemList& bots = report.At("bots").Items(4);
    // The hostile bot comes first in the report; the assertion below confirms it, and the loop
    // over the honest ones starts at 1 for that reason.
    const Json& hostile = bots[0];
    ASSERT_TRUE(hostile.At("hostile").AsBool());
    EXPECT_TRUE(hostile.At("dropped").AsBool());
    // Any trick listed here is one the server let pass; the list is printed on failure to show
    // which.
    EXPECT_EQ(hostile.At("survived").Items().size(), 0u) << hostile.At("survived").Dump();
    EXPECT_GE(hostile.At("joins").AsInt(), 10) << "it came back after each drop";
    for (std::size_t honest = 1; honest < bots.size(); ++honest) {
        SCOPED_TRACE(honest);
        EXPECT_FALSE(bots[honest].At("hostile").AsBool());
        EXPECT_FALSE(bots[honest].At("dropped").AsBool());
        EXPECT_EQ(bots[honest].At("joins").AsInt(), 1);
        EXPECT_EQ(bots[honest].At("saw").AsInt(), 2) << "the others, and not the hostile one's car";
        EXPECT_EQ(bots[honest].At("odd").AsInt(), 0) << BotLog();
    }
    // This counts bots and not drops: it is 1 although the hostile bot joined at least ten times.
    EXPECT_EQ(report.At("dropped").AsInt(), 1);
    EXPECT_EQ(report.At("jumps").AsInt(), 0);
    // Each phrase must occur in the room's log, which shows that the drops came for these
    // different reasons and not all for the same one.
    for (const std::string_view drop : {"does not parse", "an array claims", "an object id of", "a second player",
                                        "the server's own envelope", "it sends more than the room passes on"}) {
        EXPECT_THAT(RoomLog(), testing::HasSubstr(drop));
    }
}

}  // namespace
}  // namespace marvek
