/*
 * Plays two clips on a cow of nested objects and compares the poses with values worked out by
 * hand. SetUp writes the clips and spawns the cow, which starts to graze by itself; Run then
 * advances the engine in steps of 0.02 s, so the clip time is known at each check.
 */
#include "engine/animation/animation.h"

#include "support/game_test.h"

namespace marvek {
namespace {

class AnimationTest : public GameTest {
protected:
    void SetUp() override {
        AddFile("Cow/graze.clip.json", R"({"loop": true, "smooth": false, "tracks": {
            "Body/Head": {"position": [[0, [0, 0, 0]], [1, [0, -1, 0]], [2, [0, 0, 0]]]}}})");
        AddFile("Cow/death.clip.json", R"({"tracks": {
            "Body": {"rotation": [[0, [0, 0, 0]], [1, [0, 0, 90]]], "scale": [[0, [1, 1, 1]], [1, [1, 2, 1]]]}}})");
        Object& cow = Spawn(R"({"name": "Cow",
            "components": {"Animation": {"clips": ["Cow/graze", "Cow/death"], "playOnStart": "graze"}},
            "children": [{"name": "Body", "children": [{"name": "Head", "position": [0, 2, 1]}]}]})");
        animation = cow.Get<Animation>();
        body = cow.FindChild("Body");
        head = cow.FindChild("Body/Head");
    }

    void Run(float seconds) {
        // Rounded, so that a product just under a whole number does not lose a step.
        for (int i = 0; i < RoundToInt(seconds * 50); ++i) Engine::Get().RunFrame(0.02);
    }

    Ref<Animation> animation;
    Ref<Object> body, head;
};

TEST_F(AnimationTest, LoopsAboutTheAuthoredPoseAndIsNotRestartedByAskingAgain) {
    Run(2.2f);
    animation->Play("graze");
    Run(0.3f);
    // 2.5 s into a loop of 2 s is 0.5 s, an offset of -0.5 on the authored height of 2. A restart
    // would give 1.7.
    EXPECT_TRUE(Near(head->LocalPosition(), {0, 1.5f, 1}, 1e-3f));

    animation->SetEnabled(false);
    Run(0.2f);
    animation->SetEnabled(true);
    animation->SetEnabled(false);
    animation->SetEnabled(true);
    Run(0.2f);
    // The clip goes on from 0.5 to 0.7 s; the time spent disabled does not count.
    EXPECT_TRUE(Near(head->LocalPosition(), {0, 1.3f, 1}, 1e-3f));
    EXPECT_THROW(animation->Play("fly"), std::invalid_argument);
}

TEST_F(AnimationTest, FadesWithoutAJumpAndHoldsTheLastPose) {
    Run(1);
    animation->CrossFade("death", 0.4f);
    Run(0.2f);
    // The fade starts from the pose as it stood, at height 1, and is halfway to 2. Had the grazing
    // run on, this would be 1.6.
    EXPECT_TRUE(Near(head->LocalPosition(), {0, 1.5f, 1}, 1e-3f));
    Run(0.4f);
    EXPECT_TRUE(Near(head->LocalPosition(), {0, 2, 1}));
    EXPECT_TRUE(animation->IsPlaying("death"));
    Run(2);
    EXPECT_FALSE(animation->IsPlaying("death"));
    // The clip has ended, but its quarter turn about z remains.
    EXPECT_TRUE(Near(body->Right(), kUp));
    EXPECT_TRUE(Near(body->LocalScale(), {1, 2, 1}));
}

}  // namespace
}  // namespace marvek
