/*
 * Seats the driver in a car of the garage and measures where his hands are, in the world and on
 * the screen. The yard is loaded from stored settings, so these are written first. The tests of
 * the dials and the rim switch the wheel's own component off, set the wheel step by step from lock
 * to lock and let the arms follow for a frame. The reaching test works through keys instead and
 * keeps the nearest approach of each hand.
 */
#include "vehicle/hands/hands.h"

#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "garage/catalogue/cars.h"
#include "support/game_test.h"
#include "vehicle/gauges/dash_board.h"

namespace marvek {
namespace {

class HandsTest : public GameTest, public testing::WithParamInterface<std::string> {
protected:
    HandsTest() {
        // The car and the scheme are read from the store when the scene loads, so they have to be
        // in place before it.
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
        // The predicate records the distance and then returns false, so the wait samples the whole
        // half second. Without that the nearest point of a quick reach would be missed.
        game.WaitUntil([&] { return nearest = std::min(nearest, Distance(hand.Position(), target.Position())), false; },
                       0.5);
        // The second after the release lets the hand go home before the next key is tried.
        game.Run("key " + key + " up\nwait 1");
        return nearest;
    }

    /// Sets the wheel at `angle` degrees, as the driver would have turned it.
    void TurnWheel(float angle) {
        // The stored angle and the visible rotation are set together, so that the arms see a wheel
        // whose two values agree.
        SteeringWheel& wheel = *arms->wheel;
        wheel.current_steering_angle = angle;
        wheel.Owner().SetLocalEulerAngles({0, 0, angle});
        game.Frame();
    }

    Ref<hands> arms;
};

/// What the driver sees of the arms, in every car of the garage.
class HandsInEveryCarTest : public HandsTest {};

TEST_P(HandsInEveryCarTest, LeaveTheDialsInSightFromLockToLock) {
    constexpr float kDialRadius = 0.03f;  // m, from the needle's pivot to the scale
    constexpr int kAlongForearm = 6;
    const DashBoard& board = *Find<DashBoard>("DashBoard");
    const Camera& eye = *Camera::Main();
    // A running wheel would steer itself and overwrite the angles that the test sets.
    arms->wheel->SetEnabled(false);
    const float lock = arms->wheel->maxSteeringAngle;
    for (float angle = -lock; angle <= lock; angle += 10) {
        TurnWheel(angle);
        for (const auto& [dial, dialName] : {std::pair(board.speedoMeterNeedleOnBoard, "speedometer"),
                                             {board.tachoMeterNeedleOnBoard, "tachometer"},
                                             {board.digitalSpeedoOnBoard, "digital speedometer"}}) {
            // Not every car has all three dials.
            if (!dial) continue;
            const Vec2 centre(eye.WorldToScreen(dial->Position()));
            // The radius is measured on the screen by projecting a point 3 cm from the pivot, so a
            // dial that is further from the eye gets a smaller circle.
            const float radius = Distance(centre, Vec2(eye.WorldToScreen(dial->PointToWorld({kDialRadius, 0, 0}))));
            for (const auto& [hand, handName] :
                 {std::pair(arms->anim->leftHand, "left"), {arms->anim->rightHand, "right"}}) {
                const Vec3 wrist = hand->Position(), elbow = hand->Parent()->Position();
                // Seven points from the wrist to the elbow are tested, both ends included.
                for (int step = 0; step <= kAlongForearm; ++step) {
                    const Vec3 point = Lerp(wrist, elbow, static_cast<float>(step) / kAlongForearm);
                    EXPECT_GT(Distance(Vec2(eye.WorldToScreen(point)), centre), radius)
                        << handName << " arm over the " << dialName << " at " << angle << " degrees";
                }
            }
        }
    }
}

TEST_P(HandsInEveryCarTest, HoldTheRimFromLockToLock) {
    SteeringWheel& wheel = *arms->wheel;
    wheel.SetEnabled(false);
    // The scale of Grips holds the radius of the rim.
    const float radius = wheel.Owner().FindChild("Grips")->LocalScale().x;
    for (float angle = -wheel.maxSteeringAngle; angle <= wheel.maxSteeringAngle; angle += 15) {
        TurnWheel(angle);
        int holding = 0;
        for (const auto& [hand, open] :
             {std::pair(arms->anim->leftHand, "leftOpen"), {arms->anim->rightHand, "rightOpen"}}) {
            // An open hand has let go of the rim, so its place is not checked, but at least one
            // hand must hold at every angle.
            if (arms->anim->GetBool(open)) continue;
            const Vec3 place = wheel.Owner().PointToLocal(hand->Position());
            // In the wheel's own space this is the distance to the rim's circle: with a radius of
            // 0.18, a hand 0.20 from the axis and 0.01 out of the plane is 0.022 away and passes.
            EXPECT_LT(Length(Vec2(Length(Vec2(place)) - radius, place.z)), 0.03f) << open << " at " << angle;
            ++holding;
        }
        EXPECT_GT(holding, 0) << angle;
    }
}

TEST_P(HandsTest, ReachForLeverSwitchAndKeyButNotAtTheStart) {
    // The three weights add up to zero, so the arms start at rest on the wheel with no reach under
    // way.
    EXPECT_EQ(arms->rhandDownK + arms->lhandDownK + arms->rhandDownStarterK, 0);
    const Animator& body = *arms->anim;
    EXPECT_LT(NearestAfter("Up", *body.rightHand, *arms->gearBoxHandTarget), 0.04f);
    EXPECT_LT(NearestAfter("L", *body.leftHand, *arms->lightSwitchHandTarget), 0.04f);
    EXPECT_LT(NearestAfter("E", *body.rightHand, *arms->rhandStarterTarget), 0.04f);
    // Once the key is let go, the right hand must be back on its usual target.
    EXPECT_TRUE(Near(body.rightHand->Position(), arms->rightIkTarget->Position(), 0.01f));
}

const auto kCarName = [](const auto& info) { return std::string(info.param); };

INSTANTIATE_TEST_SUITE_P(Cars, HandsTest, testing::Values("Oka", "Vaz2106", "Kamaz"), kCarName);
INSTANTIATE_TEST_SUITE_P(Cars, HandsInEveryCarTest, testing::ValuesIn(BakedCarNames()), kCarName);

}  // namespace
}  // namespace marvek
