/*
 * Tests the wheels of a complete car: their angles, models and tyres, and the forces that they
 * pass to the body. Each test places or parks a car, changes a setting or a pose, and lets time
 * pass before reading the wheels. Settings made on an axle reach its wheels through SetWheels,
 * which one test calls by hand.
 */
#include "vehicle/car_test.h"
#include "vehicle/simulation/aerodynamics.h"

namespace marvek {
namespace {

using WheelTest = CarTest;

TEST_F(WheelTest, WithCamberTheSuspensionFollowsTheCarOntoASlope) {
    SpawnFlatGround();
    Place(kSaloon);
    axles->frontAxle.camber = -4;
    Drive(1);
    // Ground and car are tilted together, so relative to the car nothing changes and the same
    // angles must come out again.
    Find("Ground")->SetRotation(Euler(15, 0, 0));
    car->SetRotation(Euler(15, 0, 0));
    Drive(0.5f);
    for (const Ref<Wheel>& wheel : axles->frontAxle.wheels) {
        // The wheel's object leans by the camber, while `up` must stay with the car. Mixing up the
        // two would tilt the suspension by 4 degrees.
        EXPECT_NEAR(Angle(wheel->Owner().Up(), car->Up()), 4, 0.1f);
        EXPECT_LT(Angle(wheel->up, car->Up()), 0.5f);
    }
}

TEST_F(WheelTest, ModelsStandOnTheGroundAndRollForwardsOnBothSides) {
    Park(kSaloon);
    AccelerateTo(10);
    for (const Ref<Wheel>& wheel : axles->allWheels) {
        // Remembers which part of the model is on top. After one frame that part must have moved
        // towards +z; on a mirrored model that turned the wrong way it would move back.
        const Vec3 top = wheel->model->DirectionToLocal(kUp);
        game.Frame();
        EXPECT_GT(wheel->model->DirectionToWorld(top).z, 0.1f) << wheel->Owner().Name();
        // The ground is at height 0, so the centre must sit one loaded radius above it.
        EXPECT_NEAR(wheel->model->Position().y, wheel->radiusLoaded, 0.01f);
    }
}

TEST_F(WheelTest, APuncturedTyreRunsOnItsRim) {
    Park(kSaloon);
    const Ref<Wheel> wheel = axles->frontAxle.leftWheel;
    const float height = wheel->Owner().Position().y;
    wheel->tirePuncture = true;
    Drive(2);
    EXPECT_TRUE(wheel->rimScraping);
    EXPECT_FLOAT_EQ(wheel->m_gripMaterial, 0.1f);
    EXPECT_LT(wheel->Owner().Position().y, height - 0.02f);
}

TEST_F(WheelTest, OnTheDynamometerNoWheelMovesTheBody) {
    Park(kSaloon);
    AccelerateTo(40);
    driver->si = 0.5f;
    Drive(0.5f);
    // This line and the next remove the engine's reaction and gravity as other causes of rotation,
    // and the sideways velocity then makes the tyres work.
    drivetrain->engineOrientation = {};
    body->useGravity = false;
    body->SetVelocity(car->Right());
    body->SetAngularVelocity({});
    for (const Ref<Wheel>& wheel : axles->allWheels) wheel->onDyno = true;
    Drive(0.2f);
    // The wheel does work out a moment, so the missing rotation below comes from holding it back
    // and not from there being none.
    EXPECT_NE(axles->frontAxle.leftWheel->overTurningMoment, 0);
    EXPECT_TRUE(Near(body->AngularVelocity(), {}));
}

TEST_F(WheelTest, AxlesHandTheirSettingsToTheirWheels) {
    Place(kSaloon);
    axles->rearAxle.maxSteeringAngle = 5;
    axles->rearAxle.camber = 12;
    axles->frontAxle.handbrakeFrictionTorque = 1000;
    // The values were changed after the car was placed, so they have to be handed on again.
    axles->SetWheels();
    game.Frame();

    const Wheel &front = *axles->frontAxle.leftWheel, &rear = *axles->rearAxle.rightWheel;
    EXPECT_EQ(rear.maxSteeringAngle, -5);
    // The 12 is limited to 10, and the right-hand wheel takes it with the sign reversed.
    EXPECT_EQ(rear.camber, -10);
    EXPECT_FLOAT_EQ(front.brakeFrictionTorque, kSaloon.brake);
    // The rear brakes get 70 % of the torque of the front ones, and the front gets no handbrake
    // although its axle asks for 1000.
    EXPECT_FLOAT_EQ(rear.brakeFrictionTorque, 0.7f * kSaloon.brake);
    EXPECT_EQ(front.handbrakeFrictionTorque, 0);
}

TEST_F(WheelTest, AWingLoadsTheAxleUnderIt) {
    Park(kSaloon);
    AccelerateTo(100);
    drivetrain->automatic = false;
    // Rolling in neutral keeps drive torque from shifting load between the axles during the
    // comparison.
    driver->NewGear = drivetrain->neutral;
    Drive(2);
    const Ref<CarDynamics> dynamics = car->Get<CarDynamics>();
    const float before = dynamics->normalForceR;

    Wing& wing = CreateObject("Wing", car).Add<Wing>();
    // Half a wheelbase back is right above the rear axle, so the rear carries the load.
    wing.Owner().SetLocalPosition({0, 1, -kSaloon.wheelbase / 2});
    wing.angleOfAttack = 30;
    Drive(2);
    // Downforce grows with the square of the speed, so it is worked out from the speed at this
    // moment while the car slows.
    EXPECT_NEAR(wing.downForce, 0.903f * Square(dynamics->velo), 2);
    EXPECT_NEAR(dynamics->normalForceR - before, wing.downForce / 2, 30);
}

}  // namespace
}  // namespace marvek
