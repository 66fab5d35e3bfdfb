#include "vehicle/hands/hands.h"

#include "engine/store/store.h"
#include "support/game_test.h"

namespace marvek {
namespace {

class HandsTest : public GameTest, public testing::WithParamInterface<const char*> {
protected:
    HandsTest() {
        ProtectedStore().SetString("CarName", GetParam());
        ProtectedStore().SetBool("isChamp", false);
        ProtectedStore().SetInt("ActiveSchemeIndex", 5);
        AddFile("Scenes/yard.scene.json",
                R"({"objects": [{"template": "Driving/Scene", "unpack": true}, {"name": "StartPos"},
            {"layer": "Terrain", "components": {"BoxCollider": {"center": [0, -1, 0], "size": [99, 2, 99]}}}]})");
        game.Load("yard");
        game.Frame();
        arms = Find<hands>("handsMesh");
    }

    /// The nearest that a hand comes to its target in half a second, m.
    float NearestAfter(const std::string& key, const Object& hand, const Object& target) {
        game.Run("key " + key + " down");
        float nearest = kInfinity;
        game.WaitUntil([&] { return nearest = std::min(nearest, Distance(hand.Position(), target.Position())), false; },
                       0.5);
        game.Run("key " + key + " up\nwait 1");
        return nearest;
    }

    Ref<hands> arms;
};

TEST_P(HandsTest, HoldTheRimFromLockToLock) {
    SteeringWheel& wheel = *arms->wheel;
    wheel.SetEnabled(false);
    const float radius = wheel.Owner().FindChild("Grips")->LocalScale().x;
    for (float angle = -540; angle <= 540; angle += 15) {
        wheel.current_steering_angle = angle;
        wheel.Owner().SetLocalEulerAngles({0, 0, angle});
        game.Frame();
        int holding = 0;
        for (const auto& [hand, open] :
             {std::pair(arms->anim->leftHand, "leftOpen"), {arms->anim->rightHand, "rightOpen"}}) {
            if (arms->anim->GetBool(open)) continue;
            const Vec3 place = wheel.Owner().PointToLocal(hand->Position());
            EXPECT_LT(Length(Vec2(Length(Vec2(place)) - radius, place.z)), 0.03f) << open << " at " << angle;
            ++holding;
        }
        EXPECT_GT(holding, 0) << angle;
    }
}

TEST_P(HandsTest, ReachForLeverSwitchAndKeyButNotAtTheStart) {
    EXPECT_EQ(arms->rhandDownK + arms->lhandDownK + arms->rhandDownStarterK, 0);
    const Animator& body = *arms->anim;
    EXPECT_LT(NearestAfter("Up", *body.rightHand, *arms->gearBoxHandTarget), 0.04f);
    EXPECT_LT(NearestAfter("L", *body.leftHand, *arms->lightSwitchHandTarget), 0.04f);
    EXPECT_LT(NearestAfter("E", *body.rightHand, *arms->rhandStarterTarget), 0.04f);
    EXPECT_TRUE(Near(body.rightHand->Position(), arms->rightIkTarget->Position(), 0.01f));
}

INSTANTIATE_TEST_SUITE_P(Cars, HandsTest, testing::Values("Oka", "Vaz2106", "Kamaz"));

}  // namespace
}  // namespace marvek
