/*
 * Records the callbacks of probe components and compares their order with the order the engine
 * promises. Each probe appends "object.callback" to a global list, then runs the reaction a test
 * may have stored under that same text, which is how tests destroy, create or throw from inside a
 * callback. Tests advance time by Frame or Wait and then empty the list with Taken. List and
 * reactions outlive a single test, so the fixture clears both.
 */
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/dispatcher.h"
#include "engine/scene/describe.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> calls;
std::map<std::string, std::function<void(Component&)>> reactions;

/// Notes each callback as "object.callback", and does what the test has set for it.
class Probe : public Component {
public:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnSceneLoaded() override { Note("loaded"); }

    // The call is noted before its reaction runs, so whatever the reaction sets off is listed
    // after it, and a call whose reaction throws is still listed. Nothing of the probe is touched
    // afterwards, because the reaction may have destroyed it.
    void Note(std::string_view callback) {
        const std::string call = fmt::format("{}.{}", Owner().Name(), callback);
        calls.push_back(call);
        if (const auto reaction = reactions.find(call); reaction != reactions.end()) reaction->second(*this);
    }

    // Runs up to its first wait as soon as it is started. Rest is awaited as a nested task, so
    // "back" comes only after "rested", and not at all if Rest throws.
    Task Errand() {
        Note("set out");
        co_await NextFrame();
        Note("routine");
        co_await Rest();
        Note("back");
    }

    Task Rest() {
        co_await Seconds(1);
        Note("rested");
    }
};

// Behaves like Probe, but is a type of its own so that the order by type can be tested.
class UrgentProbe : public Probe {};

COMPONENT(Probe) {}

COMPONENT(UrgentProbe) {
    type.Extends<Probe>();
}

class CallbacksTest : public GameTest {
protected:
    CallbacksTest() {
        for (const Callback callback : {Callback::Create, Callback::Start, Callback::Frame}) {
            // UrgentProbe goes before all other types, which the "*" stands for, in these three
            // callbacks. The rest keep their default order.
            Scene::Get().SetOrder({callback, {"UrgentProbe", "*"}});
        }
    }

    void TearDown() override {
        // Ending the game may still call probes, so the reactions are cleared after it. Left in
        // place, they would answer to equal names in the next test.
        GameTest::TearDown();
        reactions.clear();
    }

    static Probe& Make(std::string name, Ref<Object> parent = {}) { return CreateObject(name, parent).Add<Probe>(); }

    /// The calls since the last time, of the kinds that end in one of `callbacks`, or all.
    static std::vector<std::string> Taken(std::vector<std::string> callbacks = {}) {
        // Calls of other kinds are thrown away too, not kept for a later look. The kind is what
        // follows the first dot, so object names must not contain one.
        std::erase_if(calls, [&](const std::string& call) {
            return !callbacks.empty() && !std::ranges::count(callbacks, call.substr(call.find('.') + 1));
        });
        return std::exchange(calls, {});
    }

    /// Long enough for exactly one physics step.
    void Frame() { game.GetEngine().RunFrame(0.02); }

    // Drops what the previous test's clean-up has noted.
    const std::vector<std::string> earlier = Taken();
};

TEST_F(CallbacksTest, AFrameRunsInItsFixedOrder) {
    Probe& probe = Make("a");
    probe.StartRoutine(probe.Errand());
    EXPECT_THAT(Taken(), ElementsAre("a.create", "a.enable", "a.set out"));

    // Destroy waits for the end of the frame, so the probe still gets its frame, routine and late
    // calls before it is disabled and destroyed.
    reactions["a.step"] = [](Component& self) { Destroy(self.Owner()); };
    Frame();
    EXPECT_THAT(Taken(), ElementsAre("a.start", "a.step", "a.frame", "a.routine", "a.late", "a.disable", "a.destroy"));
}

TEST_F(CallbacksTest, PhysicsStepsAreExactAndReadTheirOwnClock) {
    Make("a");
    // The counter lives in the stored lambda and goes on through the stall below, so the physics
    // clock has to advance by 0.02 in those steps as well, without a jump.
    reactions["a.step"] = [steps = 0](Component&) mutable {
        EXPECT_EQ(Time::Delta(), 0.02f);
        EXPECT_NEAR(Time::Now(), ++steps * 0.02, 1e-6);
    };
    game.Wait(3);
    // 3 / 0.02 = 150 steps.
    EXPECT_EQ(Taken({"step"}).size(), 150u);

    game.GetEngine().RunFrame(30);
    // 30 seconds would be 1500 steps; a single frame runs at most 5 and drops the remaining time.
    EXPECT_EQ(Taken({"step"}).size(), 5u) << "a stall is not caught up with";
}

TEST_F(CallbacksTest, StartsGoByTreeAndThenTypeWhileFramesGoByType) {
    Spawn(
        R"({"name": "a", "components": {"Probe": {}}, "children": [{"name": "b", "components": {"UrgentProbe": {}}}]})");
    Spawn(R"({"name": "c", "components": {"UrgentProbe": {}}})");
    Frame();
    EXPECT_THAT(Taken({"create", "start", "frame"}),
                ElementsAre("b.create", "a.create", "c.create", "b.start", "a.start", "c.start", "b.frame", "c.frame",
                            "a.frame"));
}

TEST_F(CallbacksTest, WhatIsMadeInACallbackStartsBeforeAnyOtherStepOrFrame) {
    reactions["a.start"] = [](Component&) { Make("madeInStart"); };
    reactions["a.frame"] = [](Component&) { Make("madeInFrame"); };
    Make("a");
    Make("b");
    Frame();
    EXPECT_THAT(Taken({"start", "step", "frame"}),
                ElementsAre("a.start", "b.start", "madeInStart.start", "a.step", "b.step", "madeInStart.step",
                            "a.frame", "madeInFrame.start", "b.frame", "madeInStart.frame"));
}

TEST_F(CallbacksTest, InactiveObjectsAndDisabledComponentsWait) {
    Object& parent =
        Spawn(R"({"active": false, "children": [{"name": "a", "components": {"Probe": {"enabled": false}}}]})");
    Frame();
    EXPECT_THAT(Taken(), IsEmpty());

    parent.SetActive(true);
    Frame();
    // Being active is enough for the create call; enable and start wait until the component itself
    // is enabled.
    EXPECT_THAT(Taken(), ElementsAre("a.create"));

    parent.GetInChildren<Probe>()->SetEnabled(true);
    Frame();
    parent.SetActive(false);
    Frame();
    parent.SetActive(true);
    Frame();
    EXPECT_THAT(Taken({"create", "enable", "start", "frame", "disable"}),
                ElementsAre("a.enable", "a.start", "a.frame", "a.disable", "a.enable", "a.frame"));
}

TEST_F(CallbacksTest, DestructionIsSafeInEveryCallbackAndSafeTwice) {
    for (const std::string callback : {"create", "enable", "start", "step", "frame", "late", "disable", "destroy"}) {
        for (const std::string victim : {"self", "object", "parent"}) {
            SCOPED_TRACE(victim + " in " + callback);
            // Spawned inactive, so that no callback runs before the references are taken and the
            // reaction is set.
            const Ref<Object> parent =
                Spawn(R"({"name": "p", "active": false, "components": {"Probe": {}}, "children": [
                {"name": "a", "components": {"Probe": {}}}, {"name": "b", "components": {"Probe": {}}}]})");
            const Ref<Probe> probe = parent->FindChild("a")->Get<Probe>();
            const Ref<Tracked> target = victim == "self"     ? Ref<Tracked>(probe)
                                        : victim == "object" ? Ref<Tracked>(probe->Owner())
                                                             : Ref<Tracked>(parent);
            // The target is captured as a Ref, which turns empty once the object dies; the second
            // and third call must then do nothing.
            reactions = {{"a." + callback, [target](Component&) {
                              DestroyNow(target);
                              DestroyNow(target);
                              Destroy(target);
                          }}};
            parent->SetActive(true);
            Frame();
            // Triggers the disable and destroy callbacks in the cases where nothing has destroyed
            // the probe yet. In the others the reference is already empty.
            Destroy(probe);
            Frame();

            EXPECT_FALSE(target);
            const std::vector<std::string> all = Taken();
            EXPECT_EQ(std::ranges::count(all, "a.destroy"), 1);
            EXPECT_EQ(std::ranges::count(all, "a.enable"), std::ranges::count(all, "a.disable"));
            // b outlives everything but its parent, so its create count is one ahead of its
            // destroy count. If the parent dies before b was created, both are 0.
            EXPECT_EQ(std::ranges::count(all, "b.create"), std::ranges::count(all, "b.destroy") + (victim != "parent"));
            DestroyNow(parent);
            Taken();
            EXPECT_EQ(Scene::Get().ObjectCount(), 0);
        }
    }
}

TEST_F(CallbacksTest, AnObjectDestroyedByAnEarlierOneGetsNoFurtherCall) {
    Make("a");
    const Ref<Object> second = Make("b").Owner();
    Make("c");
    reactions["a.frame"] = [second](Component&) { DestroyNow(second); };
    Frame();
    // b gets neither frame nor late call, and c, next in line, is not skipped because of the gap.
    EXPECT_THAT(Taken({"frame", "late"}), ElementsAre("a.frame", "c.frame", "a.late", "c.late"));
}

TEST_F(CallbacksTest, UsingADeadReferenceEndsOneCallbackWithAFault) {
    const Ref<Object> dead = CreateObject("gone");
    Destroy(dead);
    EXPECT_TRUE(dead) << "until the end of the frame";
    Frame();
    Make("a", CreateObject("root"));  // these take over the dead object's place in every table
    Make("b");
    EXPECT_FALSE(dead);

    // The throw from the empty reference ends this callback alone: b still gets its frame, and a
    // is called again in the next one. The fault names the component type, the object's path and
    // the callback.
    reactions["a.frame"] = [dead](Component& self) { self.Owner().SetName(dead->Name()); };
    Frame();
    const Faults faults = TakeFaults();
    EXPECT_EQ(faults.count, 1);
    EXPECT_THAT(faults.first, HasSubstr(R"(Probe on "root/a", in OnFrame: used an empty Ref<marvek::Object>)"));

    reactions.clear();
    Frame();
    EXPECT_THAT(Taken({"frame"}), ElementsAre("a.frame", "b.frame", "a.frame", "b.frame"));
}

TEST_F(CallbacksTest, RoutinesNestWaitAndDieWithTheirOwner) {
    std::map<std::string, Routine> routines;
    for (const char* name : {"whole", "stopped", "destroyed", "hidden", "throws"}) {
        Probe& probe = Make(name);
        routines[name] = probe.StartRoutine(probe.Errand());
    }
    reactions["throws.rested"] = [](Component&) { throw std::runtime_error("sprained"); };
    // The routines are now inside their one-second wait, so stopping, destroying or hiding must
    // cut them off in the middle of a nested task.
    game.Wait(0.9);
    routines["stopped"].Stop();
    DestroyNow(Find("destroyed"));
    Find("hidden")->SetActive(false);
    EXPECT_THAT(Taken({"rested", "back"}), IsEmpty());

    // Ten frames add 0.2 seconds, enough to pass the end of the wait.
    for (int i = 0; i < 10; ++i) Frame();
    // The exception in the nested task also ends the outer one, so there is no "throws.back".
    EXPECT_THAT(Taken({"rested", "back"}), ElementsAre("whole.rested", "whole.back", "throws.rested"));
    EXPECT_THAT(TakeFaults().first, HasSubstr("sprained"));
    // A handle may still be asked after its owner is destroyed. Hiding ends a routine for good
    // instead of pausing it.
    for (const auto& [name, routine] : routines) EXPECT_FALSE(routine.Running()) << name;
}

TEST_F(CallbacksTest, WorkPostedByAnotherThreadRunsOnTheMainOneUnlessItsOwnerIsGone) {
    const auto mainThread = std::this_thread::get_id();
    for (const char* name : {"alive", "gone"}) {
        Probe& probe = Make(name);
        // The temporary thread is joined at the end of this statement, so the work is posted but
        // has not run before the frame below. The callback for "gone" holds a reference to a
        // destroyed probe, and must therefore be dropped by Completion and not called.
        std::jthread(Dispatcher::Post, probe.Completion([&probe, mainThread] {
            // On the wrong thread nothing is noted, and the expectation below fails.
            if (std::this_thread::get_id() == mainThread) probe.Note("posted");
        }));
    }
    DestroyNow(Find("gone"));
    Frame();
    EXPECT_THAT(Taken({"posted"}), ElementsAre("alive.posted"));
}

TEST_F(CallbacksTest, ASceneLoadIsDeferredAndSparesKeptObjects) {
    AddFile("Scenes/yard.scene.json",
            R"({"objects": [{"name": "new", "components": {"Probe": {}}}, {"name": "last"}]})");
    Make("old");
    KeepAcrossScenes(Make("kept").Owner());
    game.Wait(1);
    Taken();

    reactions["old.frame"] = [](Component&) { LoadScene("yard"); };
    // "last" stands behind "new" in the file, so all objects must exist before the first create
    // call.
    reactions["new.create"] = [](Component&) { EXPECT_TRUE(Find("last")); };
    Frame();
    EXPECT_THAT(Taken({"late", "destroy", "create", "loaded", "start"}),
                ElementsAre("old.late", "kept.late", "old.destroy", "new.create", "kept.loaded", "new.start"));
    EXPECT_EQ(SceneName(), "yard");
    EXPECT_EQ(Time::SinceSceneLoad(), 0);
}

}  // namespace
}  // namespace marvek
