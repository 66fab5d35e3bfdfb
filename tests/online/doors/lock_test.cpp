/*
 * Runs a door lock's step program from each way of starting it: the switch, the B key, a touch on
 * the handle and a message from the room. SpawnGate builds a gate and sets the shared lock; a
 * start then sets the lock playing, and the following frames carry out steps and move actionPos
 * until the run rests or the lock stops. The room double records the starts that the lock
 * announces. Accepted starts lie at least a fifth of a second apart, so waits of 0.3 s stand
 * between starts that are meant to count.
 */
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/store/store.h"
#include "online/doors/doors_test.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

using Report = RecordingRoom::Report;

// Label reads through the lock that SpawnGate sets, so a test has to spawn a gate before it asks
// for the text.
class LockTest : public DoorsTest {
protected:
    void SetUp() override {
        DoorsTest::SetUp();
        // Labels are compared as English text, so the language is fixed before a gate is spawned.
        PlainStore().SetString(std::string(kLanguageKey), "EN");
    }

    std::string Label() const { return lock->handleUI->labels.at(0)->Text(); }

    void PressB() {
        game.Run("key B down\nkey B up");
        game.Frame();
    }
};

TEST_F(LockTest, TheUsualProgramOpensOnTheFirstSwitchAndClosesAndComesRoundOnTheSecond) {
    const Ref<Door> door = SpawnGate();
    EXPECT_EQ(lock->actionPos, 0);
    EXPECT_EQ(Label(), "OPEN");

    lock->Switch(false);
    game.Frame();
    EXPECT_EQ(door->status, DoorStatus::dsOpening);
    // The run carries out step 0 and rests at 2 within one frame, while the door is still moving:
    // a step's duration holds up the steps after it in the same run, not the end of the run.
    EXPECT_EQ(lock->actionPos, 2) << "it rests on the closing step";
    EXPECT_FALSE(lock->isPlaying);
    EXPECT_EQ(Label(), "CLOSE");

    // 0.3 s clears the spacing of 0.2 s but is far less than the 1.2 s an opening takes, so the
    // second switch meets a door in motion.
    game.Wait(0.3);
    lock->Switch(false);
    game.Frame();
    EXPECT_EQ(door->status, DoorStatus::dsClosing) << "it closes from wherever the opening had got to";
    EXPECT_EQ(lock->actionPos, 0);
    EXPECT_EQ(Label(), "OPEN");
    EXPECT_TRUE(game.WaitUntil([&] { return door->status == DoorStatus::dsClosed; }, 1.1));
    // A report carries the position a run starts from, 0 and then 2, not the one where it comes to
    // rest.
    EXPECT_EQ(room->reports, (std::vector<Report>{{lock->id, 0}, {lock->id, 2}}));
}

TEST_F(LockTest, ASwitchWithinAFifthOfASecondOfTheLastAcceptedOneIsIgnored) {
    SpawnGate();
    lock->Switch(false);
    // No frame has passed since the switch, so the clock still reads exactly the time that the
    // lock stored.
    const float accepted = Time::Now();
    game.Wait(0.1);
    lock->Switch(false);
    EXPECT_EQ(lock->actionStartTime, accepted);
    EXPECT_EQ(room->reports.size(), 1u);

    // The ignored one does not restart the spacing.
    game.Wait(0.15);
    // This comes 0.1 + 0.15 = 0.25 s after the accepted switch but 0.15 s after the ignored one,
    // so it passes only if the ignored one left the start time alone.
    lock->Switch(false);
    EXPECT_GT(lock->actionStartTime, accepted);
    EXPECT_EQ(room->reports, (std::vector<Report>{{lock->id, 0}, {lock->id, 2}}))
        << "it restarts the run at its present position, and says so again";

    // A start that another player made keeps the same spacing.
    const float second = lock->actionStartTime;
    // No time has passed since the last accepted start, so this one is dropped; 0.25 s later the
    // same call is taken.
    lock->DoActionAtPos(0, true);
    EXPECT_EQ(lock->actionStartTime, second);
    game.Wait(0.25);
    lock->DoActionAtPos(0, true);
    EXPECT_GT(lock->actionStartTime, second);
    // Starts that come from the room are not sent back to it, so the count stays at the two
    // switches.
    EXPECT_EQ(room->reports.size(), 2u);
}

TEST_F(LockTest, StepsAreTimedFromTheSwitchAndALockedDoorStillTakesItsTime) {
    // Positions run from 0, Lock, to 6, Close. The first Open meets a locked door, the second an
    // unlocked one, and the stop at 5 keeps the run from reaching Close.
    const Ref<Door> door = SpawnGate(R"(["Lock", "Open", "Unlock", "Open", "endAction", "cmdStop", "Close"])");
    lock->Switch(false);
    const float start = Time::Now();
    // One second is still inside the 1.2 s of the first opening. The position already stands on
    // the next step, 2, which waits for that time to pass.
    game.Wait(1);
    EXPECT_TRUE(door->locked);
    EXPECT_EQ(door->status, DoorStatus::dsClosed) << "locked, it refused to open";
    EXPECT_EQ(lock->actionPos, 2) << "and the opening step still takes its time";

    // The second opening ends at the switch plus one opening time, which has passed: nothing waits for it.
    ASSERT_TRUE(game.WaitUntil([&] { return lock->stopped; }, 0.3));
    // Had the second opening been timed from its own start, the lock would stop only after about
    // 2.4 s; three frames are allowed for rounding to whole frames.
    EXPECT_LT(Time::Now() - start, 1.2f + 3 * Playtest::kFrameSeconds);
    EXPECT_FALSE(door->locked);
    EXPECT_EQ(door->status, DoorStatus::dsOpening);
    EXPECT_EQ(lock->actionPos, 5) << "the stop ends the chain of commands";
    EXPECT_FALSE(lock->isPlaying);
    EXPECT_EQ(Label(), "");

    // Stopped, it answers nothing: neither its handle nor the key nor the room.
    game.Wait(0.3);
    // Each attempt follows a wait longer than the spacing, so a refusal can come only from the
    // stop.
    lock->handleUI->OnClick();
    game.Wait(0.3);
    PressB();
    game.Wait(0.3);
    // Position 6 is inside the program, so this start is not refused for its range; the two
    // seconds after it would let a wrongly started closing show.
    lock->DoActionAtPos(6, true);
    game.Wait(2);
    EXPECT_EQ(lock->actionPos, 5);
    EXPECT_FALSE(lock->isPlaying);
    EXPECT_EQ(door->status, DoorStatus::dsOpened);
    EXPECT_EQ(room->reports.size(), 1u);
}

TEST_F(LockTest, BackCommandsMoveThePositionBackByTheirNumber) {
    SpawnGate(R"(["Open", "Close", "Unlock", "Lock", "Unlock", "cmdBack3pos"])");
    // Starting at 4, the run does Unlock, meets the back command at 5 and lands on 5 - 3 = 2,
    // where it ends without an endAction.
    ASSERT_TRUE(lock->SetActionPos(4));
    lock->Switch(false);
    game.Frame();
    EXPECT_EQ(lock->actionPos, 2);
    EXPECT_FALSE(lock->isPlaying);
    EXPECT_EQ(Label(), "UNLOCK");
}

TEST_F(LockTest, AProgramThatRunsOffEitherEndStopsTheLock) {
    struct Case {
        std::string_view program;
        int position;  ///< where it stopped
    };
    // The position stays where it left the program: 1 is just past a single step, 1 - 2 gives -1,
    // an endAction as last step moves on to 2, and an empty program stops at 0.
    for (const Case& c :
         {Case{R"(["Open"])", 1}, {R"(["Unlock", "cmdBack2pos"])", -1}, {R"(["Open", "endAction"])", 2}, {"[]", 0}}) {
        const Ref<Door> door = SpawnGate(c.program);
        lock->Switch(false);
        game.Frame();
        EXPECT_TRUE(lock->stopped) << c.program;
        EXPECT_EQ(lock->actionPos, c.position) << c.program;
        EXPECT_EQ(Label(), "") << c.program;
        game.Wait(0.3);
        lock->Switch(false);
        game.Frame();
        EXPECT_FALSE(lock->isPlaying) << c.program;
        // The whole gate goes before the next case, so that one lock and one door exist at a time.
        DestroyNow(&door->Owner().Root());
        game.Frame();
    }
}

TEST_F(LockTest, APositionFromTheRoomOutsideTheProgramIsIgnored) {
    SpawnGate();
    // Both ways of setting a position are tried with values past the end and before the start;
    // neither may move it, start a run or, unlike running off an end, stop the lock.
    for (const int pos : {5, -1, 1000}) {
        lock->DoActionAtPos(pos, true);
        EXPECT_FALSE(lock->isPlaying) << pos;
        EXPECT_FALSE(lock->SetActionPos(pos)) << pos;
        EXPECT_EQ(lock->actionPos, 0) << pos;
    }
    game.Frame();
    EXPECT_FALSE(lock->stopped);

    EXPECT_TRUE(lock->SetActionPos(2));
    EXPECT_EQ(Label(), "CLOSE") << "a player who comes in sees the step that the room is at";
    // The refused starts did not count for the spacing, so this one is taken without a wait. It
    // also moves the position back from 2 to 0.
    lock->DoActionAtPos(0, true);
    EXPECT_TRUE(lock->isPlaying);
    EXPECT_EQ(lock->actionPos, 0);
}

TEST_F(LockTest, OnlyAnOnlineLocksOwnStartsGoToTheRoom) {
    struct Case {
        std::string_view mode;
        bool fromRoom;
        bool reported;
    };
    // A start that came from the room must not be echoed to it, and a local lock keeps its starts
    // to itself.
    for (const Case& c : {Case{"Online", false, true}, {"Online", true, false}, {"Local", false, false}}) {
        room->reports.clear();
        const Ref<Door> door = SpawnGate(R"(["Open", "endAction", "Close", "endAction", "cmdBack4pos"])", c.mode);
        lock->DoActionAtPos(2, c.fromRoom);
        EXPECT_TRUE(lock->isPlaying) << c.mode << c.fromRoom;
        const std::vector<Report> expected = c.reported ? std::vector<Report>{{lock->id, 2}} : std::vector<Report>();
        EXPECT_EQ(room->reports, expected) << c.mode << c.fromRoom;
        DestroyNow(&door->Owner().Root());
        game.Frame();
    }

    // Without a room client the start still runs.
    DestroyNow(&room->Owner());
    // The room object is gone from here on, so nothing below may read its reports.
    SpawnGate();
    lock->Switch(false);
    game.Frame();
    EXPECT_EQ(lock->actionPos, 2);
}

TEST_F(LockTest, ReleasingBSwitchesOnlyTheLockThePlayerIsAtAndNotWhileTextIsTyped) {
    SpawnGate();
    // SpawnGate's lock is kept under its own name, to be read beside the barrier's in each case
    // below.
    const Ref<Lock> first = lock;
    Object& other = Spawn(R"({"name": "Barrier", "position": [40, 0, 0], "components": {"Lock": {
        "program": ["Unlock", "endAction", "Lock", "endAction", "cmdBack4pos"], "OnlineMode": "Local"}}})");
    const Ref<Lock> barrier = other.Get<Lock>();
    struct Case {
        Vec3 aim;            ///< of the camera
        int first, barrier;  ///< positions after the key
    };
    // Positions carry over from case to case, so the order matters: the gate's lock goes to 2,
    // then the barrier's does, an aim between the two moves neither, and the last brings the
    // gate's lock back to 0.
    for (const Case& c :
         {Case{{-2, 1.3f, 18}, 2, 0}, {{38, 0, 1}, 2, 2}, {{20, 0, 10}, 2, 2}, {{-3, 1.3f, 18.5f}, 0, 2}}) {
        camera->look_target = c.aim;
        game.Frame();
        game.Wait(0.3);
        PressB();
        game.Frame();
        EXPECT_EQ(first->actionPos, c.first) << c.aim.x;
        EXPECT_EQ(barrier->actionPos, c.barrier) << c.aim.x;
    }
    EXPECT_EQ(room->reports, (std::vector<Report>{{first->id, 0}, {first->id, 2}})) << "the local one tells nobody";

    camera->look_target = {38, 0, 1};
    game.Wait(0.3);
    // The aim is on the barrier and the spacing has passed, so the captured keyboard is the one
    // thing holding the key back. The capture is released again because the input object is
    // shared.
    Input::Get().CaptureKeyboard(true);
    PressB();
    Input::Get().CaptureKeyboard(false);
    EXPECT_EQ(barrier->actionPos, 2) << "typing a B into a text switches nothing";
}

TEST_F(LockTest, TheHandleNamesTheNextPlainStepInThePlayersLanguage) {
    struct Case {
        LockAction action;
        std::string_view english, russian;
    };
    using enum LockAction;
    for (const Case& c : {Case{Unlock, "UNLOCK", "ОТПЕРЕТЬ ЗАМОК"},
                          {LockAction::Lock, "LOCK", "ОТКРЫТЬ ЗАМОК"},
                          {Close, "CLOSE", "ЗАКРЫТЬ"},
                          {Open, "OPEN", "ОТКРЫТЬ"},
                          {endAction, "", ""},
                          {cmdBack2pos, "", ""},
                          {cmdStop, "", ""}}) {
        // The name is looked up in the stored language at each call, so changing the language
        // between two calls is enough.
        PlainStore().SetString(std::string(kLanguageKey), "EN");
        EXPECT_EQ(LockActionName(c.action), c.english);
        PlainStore().SetString(std::string(kLanguageKey), "RU");
        EXPECT_EQ(LockActionName(c.action), c.russian);
    }

    // The loop left the language at Russian, which is why the label below is expected in it.
    SpawnGate(R"(["Open", "Lock", "endAction", "cmdStop"])");
    lock->SetActionPos(1);
    EXPECT_EQ(Label(), "ОТКРЫТЬ ЗАМОК");
}

TEST_F(LockTest, ALockTakesItsHandleWithItAtOnce) {
    SpawnGate();
    const Ref<ScreenHandleUI> handle = lock->handleUI;
    // The handle must exist first, or the empty reference after the destruction would prove
    // nothing. No frame runs in between.
    ASSERT_TRUE(handle);
    DestroyNow(&lock->Owner());
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace marvek
