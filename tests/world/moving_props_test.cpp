/*
 * Checks props that turn, a cube moved by keys, a logged chat sentence and triggers that hand over
 * a car. The motion tests compare an object's pose before and after a frame or a second, with
 * TurnAbout reducing two rotations to one signed angle. The trigger test runs once for each of two
 * components, which have to behave alike.
 */
#include "engine/core/clock.h"
#include "engine/core/rotation.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "support/game_test.h"
#include "world/scenery/rotors.h"
#include "world/scenery/test_props.h"
#include "world/triggers/car_gift.h"

namespace marvek {
namespace {

using MovingPropsTest = GameTest;

/// How far `after` has turned from `before` about the axis `axis` of `before`, degrees in -180..180.
float TurnAbout(const Quat& before, const Quat& after, const Vec3& axis) {
    // The turn is expressed in the object's own axes at `before`. `side` has to lie across `axis`,
    // so kRight steps in when the axis runs along kForward and the cross product vanishes. Half a
    // turn or more comes out wrapped: 190 degrees reads as -170.
    const Quat turn = Inverse(before) * after;
    const Vec3 side = Cross(axis, kForward) == Vec3{} ? kRight : kForward;
    const Vec3 turned = turn * side;
    return SignedAngle(glm::degrees(std::atan2(Dot(Cross(side, turned), axis), Dot(side, turned))));
}

TEST_F(MovingPropsTest, ARotorTurnsTenThousandDegreesASecondAboutItsOwnUpright) {
    // A tail rotor lies on its side: its own y is the world's x.
    Object& rotor = Spawn(R"({"position": [1, 2, 3], "rotation": [0, 0, 90], "components": {"vint_rotator": {}}})");
    game.Frame();
    const Quat before = rotor.Rotation();
    game.Frame();
    const float expected = SignedAngle(vint_rotator::kTurnRate * Time::Delta());
    // That is about 166.67 degrees, still under half a turn, so a single frame can be measured
    // without wrapping.
    EXPECT_NEAR(expected, SignedAngle(10000.05f / 60), 1e-3f) << "a frame at 60 a second";
    EXPECT_NEAR(TurnAbout(before, rotor.Rotation(), kUp), expected, 1e-2f);
    EXPECT_TRUE(Near(rotor.Up(), before * kUp)) << "its axis stays";
    EXPECT_TRUE(Near(rotor.Position(), {1, 2, 3}));
}

TEST_F(MovingPropsTest, TheTestRotorTurnsTenDegreesASecondOfPhysicsSteps) {
    Object& rotor = Spawn(R"({"rotation": [30, 0, 0], "components": {"TestRotarion": {}}})");
    game.Frame();
    const Quat before = rotor.Rotation();
    game.Wait(1);
    const float turned = TurnAbout(before, rotor.Rotation(), kUp);
    // Ten degrees are 50 steps of 0.2. A rotor driven by frame time would not in general land on a
    // whole number of steps.
    const float steps = turned / (10 * kPhysicsStep);
    EXPECT_NEAR(steps, std::round(steps), 1e-2f) << "0.2 degrees with each step, none between them";
    EXPECT_NEAR(turned, 10, 0.2f + 1e-3f) << "within a step of one second's worth";
}

TEST_F(MovingPropsTest, TheCubeMovesAMetreASecondForEachKeyAlongItsOwnAxes) {
    Object& cube = Spawn(R"({"rotation": [0, 90, 0], "components": {"Mycube": {}}})");
    const auto moveWhileHeld = [&](std::initializer_list<const char*> keys) {
        for (const char* key : keys) game.Run(fmt::format("key {} down", key));
        game.Wait(0.1);
        // Both positions are read while the keys are held, 0.1 s after the press, so the second
        // between them is steady motion. The keys are released before returning, or they would add
        // to the next call.
        const Vec3 from = cube.Position();
        game.Wait(1);
        const Vec3 moved = cube.Position() - from;
        for (const char* key : keys) game.Run(fmt::format("key {} up", key));
        game.Wait(0.1);
        return moved;
    };
    EXPECT_TRUE(Near(moveWhileHeld({"W"}), {1, 0, 0})) << "its forward is the world's x";
    EXPECT_TRUE(Near(moveWhileHeld({"D"}), {0, 0, -1})) << "and its right is -z";
    // The two movements add up without being scaled back, so the cube covers about 1.41 m along
    // the diagonal.
    EXPECT_TRUE(Near(moveWhileHeld({"S", "A"}), {-1, 0, 1})) << "a metre a second for each key";
    EXPECT_TRUE(Near(moveWhileHeld({"W", "S"}), {})) << "opposite keys cancel";
}

TEST_F(MovingPropsTest, TheChatTestLogsTheFilteredSentence) {
    const LogCapture log;
    Spawn(R"({"components": {"char_test": {}, "GravityCamera": {}}})");
    game.Frame();
    EXPECT_THAT(log.Text(), testing::HasSubstr("Приивет, ты *!!"));
}

class CarGiftTest : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(CarGiftTest, AnythingThatEntersStoresTheCarAndLoadsTheSceneAgain) {
    AddFile("Scenes/gift.scene.json", fmt::format(R"({{"objects": [{{"name": "Gift", "layer": "Zone",
        "components": {{"BoxCollider": {{"size": [4, 4, 4], "isTrigger": true}}, "{}": {{}}}}}}]}})",
                                                  GetParam()));
    game.Load("gift");
    game.Wait(0.5);
    // Half a second in the scene stores nothing, so what is found later comes from the crate's
    // entry.
    EXPECT_TRUE(ProtectedStore().GetString("PlayerCar").empty());
    // The crate is not in the scene file, so its disappearance shows the reload. Its lowest point
    // starts at 3.5 m, above the zone's top at 2 m, and it falls in.
    Spawn(R"({"name": "Crate", "position": [0, 4, 0],
              "components": {"Rigidbody": {}, "SphereCollider": {"radius": 0.5}}})");
    ASSERT_TRUE(game.WaitUntil([] { return !Find("Crate"); }, 2)) << "the scene was loaded again";
    EXPECT_EQ(ProtectedStore().GetString("PlayerCar"), "Brabus");
    EXPECT_EQ(SceneName(), "gift");
    EXPECT_TRUE(Find("Gift"));
}

INSTANTIATE_TEST_SUITE_P(BothTriggers, CarGiftTest, testing::Values("BrabusGetScript", "BrabusGetter"));

}  // namespace
}  // namespace marvek
