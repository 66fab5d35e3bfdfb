/*
 * Drives the playtest script language three ways: as text given to game.Run, as a script piped
 * into the built playtest program, and as a Playtest object paced by real time. ScriptTest shares
 * one small kitchen scene and captures what print and tree write, while failures are caught as
 * PlaytestFailure with their line number. The program runs share a folder, so their order matters:
 * the first stores the value that the next two read.
 */
#include <chrono>
#include <sstream>
#include <thread>

#include <sys/wait.h>

#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using testing::AllOf;
using testing::HasSubstr;

class TestKettle : public Component {
public:
    float heat = 0;
    std::vector<std::string> leaves;

    // Ten units for each second of game time, so heat passes 9.9 after about 0.99 s, inside the
    // 1.1 s that the script allows. The inactive kettle gets no frames and keeps the -1 it was
    // loaded with.
    void OnFrame() override { heat += 10 * Time::Delta(); }
    void Brew(const std::string& leaf, int spoons) { leaves.insert(leaves.end(), spoons, leaf); }
    void Crack() {
        // Throws from a delayed callback, not from the call itself, so the failure belongs to the
        // script line that is waiting 0.1 s later.
        After(0.1f, [] { throw std::runtime_error("cracked"); });
    }
};

COMPONENT(TestKettle) {
    FIELDS(heat, leaves);
    METHODS(Brew, Crack);
}

class ScriptTest : public GameTest {
protected:
    ScriptTest() {
        game.output = &output;
        AddFile("Scenes/kitchen.scene.json", R"({"objects": [{"name": "Stove", "position": [1, 2, 3], "children": [
            {"name": "Spare", "active": false, "components": {"TestKettle": {"heat": -1}}},
            {"name": "Old kettle", "components": {"TestKettle": {}}}]}]})");
    }

    std::ostringstream output;
};

TEST_F(ScriptTest, ReadsWritesAndCallsMembers) {
    game.Run(R"(
        load kitchen  # a comment
        expect scene == "kitchen"
        expect TestKettle.heat > 9.9 within 1.1
        call "Stove/Old kettle:TestKettle.Brew" "earl # grey" 2
        set TestKettle.leaves.1 "mint"
        expect TestKettle.leaves contains "mint"
        print TestKettle.leaves
        print Stove/Spare:TestKettle.heat
        print @TestKettle:position.y
        print Spare:active
        print plain:unset
        tree Spare)");
    EXPECT_EQ(output.str(), R"(["earl # grey","mint"]
-1.0
2.0
false
null
{"name":"Spare","active":false,"components":["TestKettle"],"children":[]}
)");
}

TEST_F(ScriptTest, AFailureNamesItsLine) {
    // Each command runs as the second line, after load. The last case shows that != on a missing
    // object is a failure, not a true comparison.
    const std::pair<std::string, std::string> cases[] = {
        {"jump", "unknown command"},
        {"wait 1 2", "unexpected"},
        {"load attic", "no such scene"},
        {"print Fridge:active", "no object"},
        {"print TestKettle.colour", "no field"},
        {"call TestKettle.Brew \"mint\"", "takes 2 arguments"},
        {"set TestKettle.heat \"hot\"", "expected a number"},
        {"expect TestKettle.heat > 100 within 1", "it is "},
        {"expect Fridge:active != true", "no object"},
    };
    for (const auto& [line, problem] : cases) {
        EXPECT_THAT([&] { game.Run("load kitchen\n" + line); },
                    testing::ThrowsMessage<PlaytestFailure>(AllOf(HasSubstr("line 2"), HasSubstr(problem))));
    }
    EXPECT_THAT([&] { game.Run("call TestKettle.Crack\n\nwait 1"); },
                testing::ThrowsMessage<PlaytestFailure>(AllOf(HasSubstr("line 3"), HasSubstr("cracked"))));
}

TEST(PlaytestProgram, KeepsTheStoresBetweenRunsAndExitsWithOneOnAFalseExpectation) {
    const TemporaryFolder folder;
    const auto run = [&folder](std::string_view script) {
        WriteFile(folder.Path() / "script", script);
        const std::string command = fmt::format("cd '{}' && '{}/playtest' --data-dir player - <script >out 2>log",
                                                folder.Path().string(), ProgramFolder().string());
        // system gives an encoded wait status, from which WEXITSTATUS takes the program's own exit
        // code.
        const int status = std::system(command.c_str());
        return std::pair(WEXITSTATUS(status), ReadFile(folder.Path() / "out"));
    };
    EXPECT_EQ(run("store protected offline_stars 5"), std::pair(0, std::string()));
    EXPECT_EQ(run("print protected:offline_stars"), std::pair(0, std::string("5\n")));
    EXPECT_EQ(run("\nexpect protected:offline_stars == 6").first, 1);
    EXPECT_THAT(ReadFile(folder.Path() / "log"), HasSubstr("line 2"));
}

}  // namespace
}  // namespace marvek

namespace marvek {
namespace {

TEST(RealtimePlaytest, KeepsPaceWithTheWallClockAndDoesNotRaceToCatchUpAfterAStall) {
    Playtest game({.realtime = true});
    const auto seconds = [](auto since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };
    auto start = std::chrono::steady_clock::now();
    game.Wait(0.5);
    EXPECT_GE(seconds(start), 0.5);

    // Frames that fell behind by a whole second go on from now, at the same pace.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Timed afresh after the stall. A game that ran fast to make up the lost second would finish
    // these 0.2 s too early, while a slow machine can only make the wait longer.
    start = std::chrono::steady_clock::now();
    game.Wait(0.2);
    EXPECT_GE(seconds(start), 0.2);
}

}  // namespace
}  // namespace marvek
