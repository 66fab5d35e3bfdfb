/*
 * Tests the Animator on one object with a head and a jointed arm, and skinned meshes on figures of
 * their own. The constructor writes clips and a state graph to files and spawns the object
 * together with an AnimatorSpy, which notes the callbacks it hears and hands over reach and gaze
 * goals when asked. The animator tests set parameters, weights or the spy's goals, let frames run
 * and read the bones; the expected values follow from the simple numbers in the clips.
 */
#include "engine/animation/animator.h"

#include "engine/assets/bitmap.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/describe.h"
#include "support/game_test.h"
#include "support/pixels.h"

namespace marvek {
namespace {

// Stands on both sides of the animator: `heard` lists state changes and clip events in the order
// they came, while `goal` and `gaze` are what a test wants reached and looked at. They are copied
// in OnReach, so a change to them takes effect at the next such call.
class AnimatorSpy : public StateBehaviour, public AnimatorListener {
public:
    std::string heard;
    ReachGoal goal;
    Gaze gaze;

    void OnStateEnter() override { heard += "in "; }
    void OnStateExit() override { heard += "out "; }
    void OnAnimationEvent(std::string_view name) override { heard += std::string(name) + " "; }
    void OnReach() override {
        Get<Animator>()->rightGoal = goal;
        Get<Animator>()->gaze = gaze;
    }
};
COMPONENT(AnimatorSpy) {
    type.Extends<StateBehaviour>();
}

class AnimatorTest : public GameTest {
protected:
    AnimatorTest() {
        AddFile("T/still.clip.json", R"({"loop": true, "tracks": {"Head": {"position": [[1, [0, 0, 0]]]}}})");
        // The empty track name moves the object itself, 1 m in each loop here and 5 m in the fast
        // clip. The head's height, 1 or 3, tells which clip is at work.
        AddFile("T/slow.clip.json", R"({"loop": true, "smooth": false, "events": [[0.5, "step"]], "tracks": {
            "": {"position": [[0, [0, 0, 0]], [1, [0, 0, 1]]]}, "Head": {"position": [[0, [0, 1, 0]]]}}})");
        AddFile("T/fast.clip.json", R"({"loop": true, "smooth": false, "tracks": {
            "": {"position": [[0, [0, 0, 0]], [1, [0, 0, 5]]]}, "Head": {"position": [[0, [0, 3, 0]]]}}})");
        AddFile("T/turn.clip.json",
                R"({"tracks": {"": {"quaternion": [[0, [0, 0, 0, 1]], [1, [0, 0.7071, 0, 0.7071]]]}}})");
        AddFile("T/nod.clip.json", R"({"tracks": {"Head": {"rotation": [[0, [40, 0, 0]]]}}})");
        // The blend points 1 and 5 match the metres a second of the two clips, so between them
        // Speed is also the speed of travel. Upper starts with weight 0 and does not show until a
        // test raises it.
        AddFile("T/graph.animator.json",
                R"({"floats": ["Speed"], "bools": ["Go"], "triggers": ["Turn"], "folder": "T", "layers": [
            {"name": "Base", "states": {"Idle": "still", "Move": {"by": "Speed", "blend": [[1, "slow"], [5, "fast"]]}, "Turn": "turn"},
             "transitions": [{"from": ["Idle"], "to": "Move", "when": {"Go": true}, "fade": 0.5},
                             {"from": ["Idle", "Move"], "to": "Turn", "trigger": "Turn", "fade": 0},
                             {"from": ["Turn"], "to": "Idle", "after": 1, "fade": 0}]},
            {"name": "Upper", "weight": 0, "states": {"Nod": "nod"}}]})");
        Object& object = Spawn(R"({"components": {"AnimatorSpy": {"state": "Move"},
            "Animator": {"graph": "T/graph", "applyRootMotion": true, "rightHand": "Arm/Fore/Hand", "head": "Head"}},
            "children": [{"name": "Head"}, {"name": "Arm", "children": [
                {"name": "Fore", "position": [0, 0, 1], "children": [{"name": "Hand", "position": [0, 0, 1]}]}]}]})");
        animator = object.Get<Animator>();
        spy = object.Get<AnimatorSpy>();
    }

    Ref<Animator> animator;
    Ref<AnimatorSpy> spy;
};

TEST_F(AnimatorTest, FadesBlendsAndCarriesItsObjectOverTheSeamOfALoop) {
    const Object& object = animator->Owner();
    animator->SetBool("Go", true);
    game.Wait(0.25);
    EXPECT_TRUE(animator->IsState("Base.Move") && animator->InTransition());
    // Halfway through the fade of 0.5 s, between 0 in the still clip and 1 in the slow one, as
    // Speed is still 0.
    EXPECT_NEAR(animator->head->LocalPosition().y, 0.5f, 0.06f);
    game.Wait(1.5);
    // After 1.75 s in Move the loop of 1 s has passed its event at 0.5 and 1.5 s.
    EXPECT_EQ(spy->heard, "in step step ");

    // A speed of 9 is beyond the last blend point, so the fast clip's 5 m is the most it travels.
    for (const auto& [speed, travelled] : {std::pair(2.0f, 2.0f), {9, 5}}) {
        animator->SetFloat("Speed", speed);
        const float start = object.Position().z;
        game.Wait(1);
        EXPECT_NEAR(object.Position().z - start, travelled, 0.01f);
    }

    spy->heard.clear();
    // Otherwise Idle would lead straight on to Move once the turn is over.
    animator->SetBool("Go", false);
    animator->SetTrigger("Turn");
    game.Wait(3);
    // The turn lasts 1 s of the 3; a trigger that was not used up would start another from Idle.
    EXPECT_TRUE(Near(object.Forward(), kRight, 0.01f)) << "once only";
    EXPECT_EQ(animator->StateName() + spy->heard, "Idleout ");
}

TEST_F(AnimatorTest, ALayerOverridesByItsWeightAndAFloatIsDamped) {
    EXPECT_EQ(animator->GetLayerIndex("Base"), 0);
    EXPECT_EQ(animator->GetLayerIndex("Nod"), -1) << "a state is no layer";
    animator->SetLayerWeight(animator->GetLayerIndex("Upper"), 0.5f);
    game.Frame();
    // Half the weight gives half of the 40 degree nod.
    EXPECT_NEAR(animator->head->LocalEulerAngles().x, 20, 0.1f);
    for (int i = 0; i < 10; ++i) animator->DampFloat("Speed", 1, 0.2f, 0.02f);
    // Ten steps of 0.02 s add up to the damping time of 0.2 s, which leaves 1/e of the way: 1 -
    // 0.368 = 0.632.
    EXPECT_NEAR(animator->GetFloat("Speed"), 0.632f, 0.001f);
}

TEST_F(AnimatorTest, ReachesAndLooksByWeightWithoutDrifting) {
    const Object& hand = *animator->rightHand;
    spy->goal = {{1, 0, 0}, Euler(0, 0, 30), 1, 1, {0, -5, 0}, 1};
    spy->gaze = {{9, 0, 9}, 1};
    game.Frame();
    EXPECT_TRUE(Near(hand.Position(), {1, 0, 0}));
    // Both bones are 1 m long and the goal is 1 m away, so the three joints form an equilateral
    // triangle: the elbow is at 0.5 along and 0.866 to the side, down towards (0, -5, 0).
    EXPECT_TRUE(Near(hand.Parent()->Position(), {0.5f, -0.866f, 0}, 0.001f));
    EXPECT_NEAR(hand.EulerAngles().z, 30, 0.1f);
    EXPECT_NEAR(animator->head->EulerAngles().y, 45, 0.1f);

    spy->goal.positionWeight = 0.5f;
    game.Wait(0.5);
    // Halfway from the hand's own place at (0, 0, 2) to the goal. It is the same after many
    // frames, so each must start from the animated pose and not from the last result.
    EXPECT_TRUE(Near(hand.Position(), {0.5f, 0, 1}));
    spy->goal = {{0, 7, 0}, Quat(), 1};
    game.Frame();
    // The arm is 2 m long, so it points straight at a goal 7 m up and stops at 2.
    EXPECT_TRUE(Near(hand.Position(), {0, 2, 0}, 0.001f)) << "out of reach";
}

TEST_F(AnimatorTest, ASkinComesThroughItsFileAndIsDrawnWhereItsBoneIs) {
    Mesh quad = QuadMesh();
    quad.joints = {{"Head"}, {"Bone", Compose({-1, 0, 0}, Quat())}};
    // All four corners hang on the second joint with full weight; the Head has none.
    quad.influences.assign(4, {{0, 1}, {0, 1, 0, 0}});
    AddFile("T/skin.glb", quad.ToGltf());
    AddFile("T/red.material.json", R"({"shader": "Unlit", "_Color": "#FF0000"})");
    Spawn(R"({"tag": "MainCamera", "position": [0, 0, -10], "components": {"Camera": {}}})");
    const Object& figure = Spawn(R"({"children": [{"name": "Head"}, {"name": "Bone", "position": [4, 2, 0]},
        {"components": {"SkinnedRenderer": {"mesh": "T/skin", "material": "T/red"}}}]})");
    // The corner at (-0.5, -0.5) is at (-1.5, -0.5) as seen from the bone, and the bone stands at
    // (4, 2).
    EXPECT_TRUE(Near(figure.GetInChildren<SkinnedRenderer>()->SkinnedPosition(0), {2.5f, 1.5f, 0}));
    const Bitmap picture = game.Shot();
    EXPECT_TRUE(IsColor(PixelOf(picture, {3, 2, 0}), "#FF0000"));
    EXPECT_FALSE(IsColor(PixelOf(picture, {0, 0, 0}), "#FF0000"));
}

TEST_F(AnimatorTest, ASkinKnowsHowFarEachJointReachesOnceLoadedAndAgainAfterAChange) {
    Mesh quad = QuadMesh();  // corners at x and y of -0.5 and 0.5
    quad.joints = {{"Head"}, {"Bone", Compose({-1, 0, 0}, Quat())}, {"Still"}};
    // Weights of a quarter and three quarters: any share counts a corner in full, as the reach is
    // a distance and is not scaled by weight.
    quad.influences.assign(4, {{0, 1}, {0.25f, 0.75f, 0, 0}});
    AddFile("T/skin.glb", quad.ToGltf());
    const Asset<Mesh> loaded = Load<Mesh>("T/skin");
    ASSERT_EQ(loaded->JointReach().size(), 3u);
    EXPECT_NEAR(loaded->JointReach()[0], std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(loaded->JointReach()[1], std::sqrt(2.5f), 1e-5f) << "from the bone, a corner lies 1.5 and 0.5 away";
    EXPECT_EQ(loaded->JointReach()[2], 0) << "a joint that moves no vertex";

    // Edits a copy, as the loaded mesh must keep its own reach.
    Mesh edited = *loaded;
    edited.positions[0] = {0, 4, 0};
    edited.influences[1].weights = {1, 0, 0, 0};
    // Needed after edits to the vertices, for the reach to be worked out afresh.
    edited.Changed();
    EXPECT_NEAR(edited.JointReach()[0], 4, 1e-5f);
    // The moved corner is at (-1, 4) as seen from the bone: 1 + 16 = 17.
    EXPECT_NEAR(edited.JointReach()[1], std::sqrt(17.0f), 1e-5f);
    EXPECT_NEAR(loaded->JointReach()[1], std::sqrt(2.5f), 1e-5f) << "the loaded mesh is as it was";
}

}  // namespace
}  // namespace marvek
