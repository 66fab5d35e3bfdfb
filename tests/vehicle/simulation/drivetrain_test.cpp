#include "vehicle/car_test.h"
#include "vehicle/simulation/fuel_tank.h"

namespace marvek {
namespace {

using DrivetrainTest = CarTest;

TEST_F(DrivetrainTest, StallsInWaterAndStartsOnTheKeyOnlyOnceItIsOut) {
    Park(kSaloon);
    AccelerateTo(20);
    drivetrain->in_water = driver->start_engine = true;
    Drive(2);
    EXPECT_EQ(drivetrain->rpm, 0);
    EXPECT_EQ(drivetrain->gear, drivetrain->neutral);

    driver->start_engine = false;
    Drive(0.1f);
    drivetrain->in_water = false;
    Drive(2);
    EXPECT_LT(drivetrain->rpm, Drivetrain::kStoppedRPM);

    driver->start_engine = true;
    Drive(2);
    driver->start_engine = false;
    Drive(2);
    EXPECT_THAT(drivetrain->rpm, Between(0.8f * drivetrain->minRPM, drivetrain->engageRPM));
}

TEST_F(DrivetrainTest, AManualGearboxStaysOnTheLimiterUntilTheDriverShifts) {
    Park(kSaloon);
    drivetrain->automatic = false;
    driver->gearDelta = 1;
    driver->throttle_pedal = true;
    int cuts = 0;
    Drive(10, [&] { cuts += driver->throttle == 0; });
    EXPECT_EQ(drivetrain->gear, drivetrain->first);
    EXPECT_NEAR(drivetrain->rpm, drivetrain->maxRPM, 300);
    EXPECT_GT(cuts, 20);

    const float kmh = Kmh();
    driver->NewGear = 3;
    Drive(4);
    EXPECT_EQ(drivetrain->gear, 3);
    EXPECT_GT(Kmh(), kmh + 15);
}

TEST_F(DrivetrainTest, AnAutomaticNeverSticksOnTheLimiter) {
    // So strong that the limiter acts in the middle of each shift, and again before the gearbox has rested.
    Park(kSportsCar);
    drivetrain->torque_modifier = 2;
    drivetrain->shiftUpRPM = 0.99f * drivetrain->maxRPM;
    drivetrain->SetTransmission(Drivetrain::Transmissions::AWD);
    EXPECT_LT(AccelerateTo(200), 12);

    Park(kSaloon);
    driver->throttle_pedal = true;
    DriveUntil(10, [&] { return drivetrain->rpm > drivetrain->shiftUpRPM - 100; });
    drivetrain->CanShiftAgain = false;  // as after a jump
    drivetrain->ShiftDelay = Time::Now();
    Drive(3);
    EXPECT_GT(drivetrain->gear, drivetrain->first);
}

TEST_F(DrivetrainTest, ATurboSpoolsUpAndBlowsOff) {
    Park(kSaloon);
    const float stock = AccelerateTo(80);

    Park(kSaloon);
    drivetrain->turboPressureMax = 1;
    drivetrain->turbo_engine_capacity_for_3000rpm_start = 1.6f;
    drivetrain->nozzles_max_power *= 2;
    EXPECT_LT(AccelerateTo(80), 0.8f * stock);
    EXPECT_THAT(drivetrain->boost, Between(0.5f, 1));

    drivetrain->blowOffPlay = false;
    Drive(1);
    EXPECT_TRUE(drivetrain->blowOffPlay);
    EXPECT_LT(drivetrain->boost, 0);
}

TEST_F(DrivetrainTest, ShortTablesAndAMissingCurveAreNoFault) {
    Park(kSaloon);
    drivetrain->custom_limiter = {0, 0, 5000};
    drivetrain->hasCustomLimiter = true;
    AccelerateTo(10);
    EXPECT_EQ(drivetrain->shiftUpRPM, 5000);
    AccelerateTo(50);
    EXPECT_EQ(drivetrain->shiftUpRPM, 0.98f * drivetrain->maxRPM);

    drivetrain->gearRatios.resize(3);
    drivetrain->perfomance.clear();
    drivetrain->SetMaxRPMFromPerfomance();
    Drive(1);
    EXPECT_EQ(drivetrain->gear, drivetrain->neutral);
    EXPECT_EQ(drivetrain->GetMaxRPM(), kSaloon.topRPM - 50);
}

TEST_F(DrivetrainTest, ATankRidesAlongAndRunsDry) {
    SpawnFlatGround();
    Place(kSaloon);
    FuelTank& tank = CreateObject("Tank", car).Add<FuelTank>();
    tank.Owner().SetLocalPosition({0, 0.5f, -1});
    tank.SetCurrentFuel(0.005f);
    drivetrain->fuelTanks = {tank};

    AccelerateTo(20);
    EXPECT_TRUE(Near(car->PointToLocal(tank.Owner().Position()), {0, 0.5f, -1}, 0.05f));
    driver->throttle_pedal = true;
    DriveUntil(60, [&] { return !drivetrain->fuel; });
    EXPECT_EQ(tank.CurrentFuel(), 0);
    EXPECT_EQ(drivetrain->torque, 0);
}

TEST_F(DrivetrainTest, OnTheDynamometerNoWheelMovesTheBody) {
    Park(kSaloon);
    AccelerateTo(40);
    driver->si = 0.5f;
    Drive(0.5f);
    drivetrain->engineOrientation = {};
    body->useGravity = false;
    body->SetVelocity(car->Right());
    body->SetAngularVelocity({});
    for (const Ref<Wheel>& wheel : axles->allWheels) wheel->onDyno = true;
    Drive(0.2f);
    EXPECT_NE(axles->frontAxle.leftWheel->overTurningMoment, 0);
    EXPECT_TRUE(Near(body->AngularVelocity(), {}));
}

using WheelTest = CarTest;

TEST_F(WheelTest, WithCamberTheSuspensionFollowsTheCarOntoASlope) {
    SpawnFlatGround();
    Place(kSaloon);
    axles->frontAxle.camber = -4;
    Drive(1);
    Find("Ground")->SetRotation(Euler(15, 0, 0));
    car->SetRotation(Euler(15, 0, 0));
    Drive(0.5f);
    for (const Ref<Wheel>& wheel : axles->frontAxle.wheels) {
        EXPECT_NEAR(Angle(wheel->Owner().Up(), car->Up()), 4, 0.1f);
        EXPECT_LT(Angle(wheel->up, car->Up()), 0.5f);
    }
}

TEST_F(WheelTest, ModelsStandOnTheGroundAndRollForwardsOnBothSides) {
    Park(kSaloon);
    AccelerateTo(10);
    for (const Ref<Wheel>& wheel : axles->allWheels) {
        const Vec3 top = wheel->model->DirectionToLocal(kUp);
        game.Frame();
        EXPECT_GT(wheel->model->DirectionToWorld(top).z, 0.1f) << wheel->Owner().Name();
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

}  // namespace
}  // namespace marvek
