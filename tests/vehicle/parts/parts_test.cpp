/*
 * Checks that the moving models of a car follow its controls and its suspension. The fixture puts
 * one car on flat ground and lets it run for a second, after which the tests set steering, brakes
 * or gears and compare poses. Steering tests call the wheel's OnFrame directly to count frames
 * exactly, while the axle test drives the whole simulation.
 */
#include "engine/assets/template.h"
#include "engine/render/renderer.h"
#include "vehicle/car_test.h"
#include "vehicle/parts/steering_wheel.h"
#include "vehicle/parts/suspension_models.h"

namespace marvek {
namespace {

class PartsTest : public CarTest {
protected:
    PartsTest() {
        SpawnFlatGround();
        Adopt(*Instantiate("Uaz"));
        driver->SetMeshes(false, true);
        Drive(1);
        wheel = car->GetInChildren<SteeringWheel>();
    }

    Ref<SteeringWheel> wheel;
};

TEST_F(PartsTest, TheSteeringWheelTurnsClockwiseForRightAndSlowlyUnderTilt) {
    driver->steering = 0.1f;
    driver->steerMode = DriverControls::SteerMode::smHyro;
    wheel->OnFrame();
    // The target is 0.1 of full lock, or 54 degrees. Under tilt one frame covers a sixtieth of
    // that, 0.9 degrees, while with buttons below it reaches 65 %, 35.1 degrees.
    EXPECT_NEAR(wheel->current_steering_angle, 54.0f / 60, 0.01f);

    // Clears the speed left from the tilt step, so the next frame is judged by its own mode.
    wheel->v = 0;
    driver->steerMode = DriverControls::SteerMode::smButtons;
    wheel->OnFrame();
    EXPECT_NEAR(wheel->current_steering_angle, 54 * 0.65f, 0.01f);
    EXPECT_GT(Dot(wheel->Owner().Up(), car->Right()), 0.5f);
}

TEST_F(PartsTest, AWheelThatTurnsAboutYNeverSwingsTheLongWayRound) {
    wheel->rotateAroundY = true;
    // The steps to and from -270 are the critical ones. As a direction -270 equals 90, so the
    // short way to 20 would be 70 degrees down to -340; the wheel must instead turn up through 290
    // degrees and stay within the band below.
    for (const float target : {-1.0f, -170.0f, -270.0f, 20.0f}) {
        const float before = wheel->current_steering_angle;
        driver->steering = target / wheel->maxSteeringAngle;
        for (int frame = 0; frame < 6; ++frame) {
            wheel->OnFrame();
            EXPECT_THAT(wheel->current_steering_angle,
                        Between(std::min(before, target) - 0.1f, std::max(before, target) + 0.1f));
        }
        EXPECT_NEAR(wheel->current_steering_angle, target, 0.1f);
        // Compared as a wrapped difference, because Euler angles may report -270 as 90.
        EXPECT_NEAR(SignedAngle(wheel->Owner().LocalEulerAngles().y - target), 0, 0.1f);
    }
}

TEST_F(PartsTest, AxleSpringsAndShaftStayJoinedWhenAWheelStandsOnAStone) {
    // Multiplying by (1, 0, 1) drops the height and leaves the spot on the ground under the wheel.
    const Vec3 foot = car->FindChild("WheelRL")->Position() * Vec3(1, 0, 1);
    Spawn(R"({"components": {"BoxCollider": {"size": [0.6, 0.4, 0.8]}}})").SetPosition(foot);
    // Holds the car where it is, with one rear wheel up on the stone.
    driver->SetBrakePedal(true);
    Drive(2);

    const Object& axle = *car->FindChild("MovingParts/Axle1");
    const Vec3 left = car->FindChild("WheelRL")->Get<Wheel>()->model->Position(),
               right = car->FindChild("WheelRR")->Get<Wheel>()->model->Position();
    EXPECT_TRUE(Near(axle.Position(), (left + right) / 2.0f, 0.001f));
    EXPECT_LT(Angle(axle.Right(), right - left), 0.3f);
    // Proves that the stone really tilted the axle; on a level axle the checks above would show
    // little.
    EXPECT_GT(Angle(axle.Right(), car->Right()), 1.5f);

    for (const auto& spring : car->GetAllInChildren<SpringModel>()) {
        EXPECT_TRUE(Near(spring->Owner().Position(), spring->jointDown->Position()));
        // The far end of the spring in its own space must land on the upper joint, which holds
        // only if the model is stretched to the current distance.
        EXPECT_TRUE(Near(spring->Owner().PointToWorld(kForward * spring->model_default_height),
                         spring->jointUp->Position(), 0.02f));
    }
    const auto shaft = car->FindChild("MovingParts/Axle1Shaft")->Get<CardanModel>();
    // Half the length is used because the shaft's origin lies at its middle.
    EXPECT_TRUE(Near(shaft->Owner().PointToWorld(kForward * shaft->model_default_length / 2.0f),
                     shaft->tr_to->Position(), 0.002f));

    driver->SetBrakePedal(false);
    drivetrain->automatic = true;
    AccelerateTo(20);
    const float turns = shaft->rot_angle;
    Drive(0.2f);
    // Dividing by 2π turns radians per second into turns per second, so rot_angle counts turns and
    // not degrees.
    EXPECT_NEAR(shaft->rot_angle - turns, 0.2f * 4.6f * shaft->wheel1->angularVelocity / (2 * kPi), 0.4f);
}

}  // namespace
}  // namespace marvek
