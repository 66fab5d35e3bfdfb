/*
 * Flies the Vovova with and without ground below it, and checks who gets to see it as it is. Board
 * puts the flyer in place of the fixture's car and lets it settle, after which the tests work the
 * gears and the throttle as in any car. The last test leaves Board out and spawns copies that
 * belong to remote players, then compares the meshes that are shown.
 */
#include "vehicle/flying/vovova_fly.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "shell/utilities/u5.h"
#include "vehicle/car_test.h"

namespace marvek {

// An owner that is never the local player. Its id is a field, so the spawning text can set it.
class RemotePilot : public Component, public CarOwner {
public:
    int id = 0;

    bool IsLocalPlayer() const override { return false; }
    int PlayerId() const override { return id; }
};

COMPONENT(RemotePilot) {
    FIELDS(id);
}

namespace {

class FlyingTest : public CarTest {
protected:
    void Board() {
        car = Spawn(R"({"template": "Vovova", "rotation": [-1, 0, 0]})");
        // The fixture's pointers have to follow the new car, since the tests steer through them.
        driver = car->Get<AxisCarController>();
        drivetrain = car->Get<Drivetrain>();
        Drive(3, [&] { ASSERT_LT(Angle(car->Forward(), kForward), 5); });
    }

    /// Over the ground, m/s.
    float Speed() {
        const Vec3 from = car->Position();
        // The condition never holds, so this drives for the full second. The distance is taken
        // along the level heading, which makes backward flight negative.
        const float seconds = DriveUntil(1, [] { return false; });
        return Dot(car->Position() - from, Normalized(ProjectOnPlane(car->Forward(), kUp))) / seconds;
    }
};

TEST_F(FlyingTest, ItRisesInNeutralFliesInGearTurnsAndSettlesAgain) {
    SpawnFlatGround();
    Board();
    drivetrain->automatic = false;
    drivetrain->Shift(drivetrain->neutral);
    driver->throttle_pedal = true;
    Drive(25);
    EXPECT_NEAR(car->Position().y, 10.3f, 0.3f);
    // The nose stays tilted by 20 degrees, which is why the speeds below carry a cosine.
    EXPECT_NEAR(car->EulerAngles().x, 20, 0.5f);
    EXPECT_EQ(drivetrain->rpm, 1000);
    EXPECT_NEAR(Speed(), 0, 0.01f);

    for (const int gear : {drivetrain->first, drivetrain->first + 1, drivetrain->firstReverse}) {
        drivetrain->Shift(gear);
        Drive(10);
        // A gear ratio of 1 would give 50 times 0.94, about 47 m/s over the ground.
        EXPECT_NEAR(Speed(), 50 * drivetrain->gearRatios[gear] * std::cos(20 * kDegToRad), 1);
    }

    driver->steerMode = decltype(driver->steerMode)::smRule;
    // The input is set again on every step; two seconds of full lock turn the car by 60 degrees,
    // or 30 a second.
    Drive(2, [&] { driver->si = 1; });
    EXPECT_NEAR(car->EulerAngles().y, 60, 2);

    driver->throttle_pedal = false;
    Drive(25);
    EXPECT_LT(car->Position().y, 1);
    EXPECT_NEAR(Speed(), 0, 0.1f);
}

TEST_F(FlyingTest, WithoutGroundItKeepsItsHeightAndFliesOn) {
    Board();
    drivetrain->automatic = true;
    driver->throttle_pedal = true;
    Drive(10);
    // With nothing below to measure from, the height must stay as it was at the start instead of
    // rising as it does over ground.
    EXPECT_NEAR(car->Position().y, 0, 0.01f);
    EXPECT_GT(Speed(), 25);
}

TEST_F(FlyingTest, OtherPlayersSeeAChickenUnlessItsTrueOwnerFliesIt) {
    // Set before the copies are spawned, so that they come up as cars in an online game.
    U5::SetOnline(true);
    for (const int id : {7, VovovaFly::kTrueOwnerId}) {
        Object& copy =
            Spawn(fmt::format(R"({{"template": "Vovova", "components": {{"RemotePilot": {{"id": {}}}}}}})", id));
        game.Wait(0.1);
        std::vector<std::string> shown;
        for (const auto& renderer : copy.GetAllInChildren<MeshRenderer>()) shown.push_back(renderer->Owner().Name());
        if (id == VovovaFly::kTrueOwnerId) {
            EXPECT_THAT(shown, testing::AllOf(testing::Contains("Body"), testing::Not(testing::Contains("Chicken"))));
        } else {
            // The match is exact: a stranger's copy may show no part besides these two.
            EXPECT_THAT(shown, testing::UnorderedElementsAre("Chicken", "CarSunShadow"));
        }
    }
}

}  // namespace
}  // namespace marvek
