/*
 * Drives cars through engine and gearbox situations: stalling, the rev limiter, automatic shifts,
 * turbo, fuel and a test bench. The tests write straight into the drivetrain and the driver's
 * inputs, let time run, and read the state back. Order matters in them, since a car must be parked
 * or placed before its parts are changed, and several tests force a state in the middle of a run
 * to reach a rare moment.
 */
#include "engine/core/clock.h"
#include "vehicle/car_test.h"
#include "vehicle/simulation/fuel_tank.h"

namespace marvek {
namespace {

using DrivetrainTest = CarTest;

TEST_F(DrivetrainTest, StallsInWaterAndStartsOnTheKeyOnlyOnceItIsOut) {
    Park(kSaloon);
    AccelerateTo(20);
    // The key is held while the car is in the water, and the engine must still stop.
    drivetrain->in_water = driver->start_engine = true;
    Drive(2);
    EXPECT_EQ(drivetrain->rpm, 0);
    EXPECT_EQ(drivetrain->gear, drivetrain->neutral);

    driver->start_engine = false;
    Drive(0.1f);
    // Leaving the water with the key released must not restart the engine by itself.
    drivetrain->in_water = false;
    Drive(2);
    EXPECT_LT(drivetrain->rpm, Drivetrain::kStoppedRPM);

    driver->start_engine = true;
    Drive(2);
    // Two more seconds without the key show that the engine keeps running on its own and doesn't
    // just turn with the starter.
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
    // Counts the steps in which the limiter closes the throttle although the pedal stays down.
    Drive(10, [&] { cuts += driver->throttle == 0; });
    EXPECT_EQ(drivetrain->gear, drivetrain->first);
    EXPECT_NEAR(drivetrain->rpm, drivetrain->maxRPM, 300);
    EXPECT_GT(cuts, 20);

    // The speed at the limiter in first gear; the next gear has to beat it by 15 km/h.
    const float kmh = Kmh();
    driver->NewGear = 3;
    Drive(4);
    EXPECT_EQ(drivetrain->gear, 3);
    EXPECT_GT(Kmh(), kmh + 15);
}

TEST_F(DrivetrainTest, TheLimiterDoesNotOpenTheThrottleDuringAnAutomaticShift) {
    Park(kSportsCar);
    AccelerateTo(20);
    driver->throttle_pedal = true;
    // Stops at the step in which the shift begins, so the limiter flag is raised in the middle of
    // it.
    DriveUntil(10, [&] { return drivetrain->changingGear; });
    drivetrain->revLimiterTriggered = true;
    Drive(0.05f);
    // Checked at each step, because a throttle that opened briefly would be missed by a look at
    // the end.
    Drive(0.4f, [&] { EXPECT_EQ(drivetrain->throttle, 0); });
    EXPECT_FALSE(drivetrain->revLimiterTriggered);
    EXPECT_EQ(drivetrain->gear, drivetrain->first + 1);
}

TEST_F(DrivetrainTest, AnAutomaticThatReachesTheLimiterWhileItRestsStillShifts) {
    Park(kSaloon);
    driver->throttle_pedal = true;
    DriveUntil(10, [&] { return drivetrain->rpm > drivetrain->shiftUpRPM - 100; });
    drivetrain->CanShiftAgain = false;  // as after a jump
    // The rest period starts now, 100 rpm short of the shift point, so the engine reaches the
    // limiter before it may shift again.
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
    // Raised together with the boost, since a cap at the stock power would hide what the turbo
    // adds.
    drivetrain->nozzles_max_power *= 2;
    EXPECT_LT(AccelerateTo(80), 0.8f * stock);
    EXPECT_THAT(drivetrain->boost, Between(0.5f, 1));

    // Cleared first, so that a true value below must come from this second of driving.
    drivetrain->blowOffPlay = false;
    Drive(1);
    EXPECT_TRUE(drivetrain->blowOffPlay);
    EXPECT_LT(drivetrain->boost, 0);
}

TEST_F(DrivetrainTest, ShortTablesAndAMissingCurveAreNoFault) {
    Park(kSaloon);
    // The table stops at index 2. At 10 km/h its last entry applies, and by 50 km/h the car is in
    // a gear beyond the table and falls back to 98 % of maxRPM.
    drivetrain->custom_limiter = {0, 0, 5000};
    drivetrain->hasCustomLimiter = true;
    AccelerateTo(10);
    EXPECT_EQ(drivetrain->shiftUpRPM, 5000);
    AccelerateTo(50);
    EXPECT_EQ(drivetrain->shiftUpRPM, 0.98f * drivetrain->maxRPM);

    // Takes ratios away from a moving car, which must end in neutral and not read past the
    // shortened list.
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
    // So little fuel that the tank runs dry within the 60 seconds allowed below.
    tank.SetCurrentFuel(0.005f);
    drivetrain->fuelTanks = {tank};

    AccelerateTo(20);
    // The tank kept its place in the car's space while the car moved, so it travels with the body.
    EXPECT_TRUE(Near(car->PointToLocal(tank.Owner().Position()), {0, 0.5f, -1}, 0.05f));
    driver->throttle_pedal = true;
    DriveUntil(60, [&] { return !drivetrain->fuel; });
    EXPECT_EQ(tank.CurrentFuel(), 0);
    EXPECT_EQ(drivetrain->torque, 0);
}

TEST_F(DrivetrainTest, OnTheDynamometerTheEngineRevsUpAgainstTheResistance) {
    Park(kSaloon);
    driver->onDyno = drivetrain->onDyno = true;
    drivetrain->automatic = drivetrain->autoClutch = false;
    drivetrain->dynamometer_resistance = 10;  // acts as 1 kg·m²
    drivetrain->throttle = 1;
    // The time is inertia × speed ÷ torque: 1 × 540 / 95 ≈ 5.7 s.
    EXPECT_NEAR(DriveUntil(20, [&] { return drivetrain->limiter_sound; }), 5.7f, 0.4f);  // 540 rad/s by some 95 N·m
}

}  // namespace
}  // namespace marvek
