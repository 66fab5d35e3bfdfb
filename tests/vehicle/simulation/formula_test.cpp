/*
 * Checks the formulas of tyres, suspension, engine, clutch and steering on their own, without a
 * scene or a car. Most tests feed in fixed numbers and compare the result with a value worked out
 * by hand, including the ends of ranges where a formula clamps or returns zero. The tyre test on
 * ideal slip needs no such numbers, as it compares forces around the peak.
 */
#include <gmock/gmock.h>

#include "vehicle/controller/input_smoothing.h"
#include "vehicle/simulation/car_dynamics.h"
#include "vehicle/simulation/clutch.h"
#include "vehicle/simulation/engine_formula.h"
#include "vehicle/simulation/suspension_formula.h"

// The expected values were worked out apart from the code.
namespace marvek {
namespace {

TEST(TireFormulaTest, GivesTheWorkedValues) {
    // An approximation is expected here: the true arctangents are about 0.785398 and -1.471128,
    // and would fail.
    EXPECT_NEAR(PseudoAtan(1), 0.772379, 1e-5);
    EXPECT_NEAR(PseudoAtan(-10), -1.477576, 1e-5);

    const TireParameters& touring = TireParameters::Of(Tires::touring_rear);
    EXPECT_NEAR(LongitudinalForce(touring.b, 4, 0.05f, 0.6f).force, 3716.31, 0.1);
    // Braking slip must mirror driving slip exactly, with the same force and the opposite sign.
    EXPECT_NEAR(LongitudinalForce(touring.b, 4, -0.05f, 0.6f).force, -3716.31, 0.1);
    EXPECT_NEAR(LateralForce(touring.a, 4, 3, 2, 0.6f).force, 3386.41, 0.1);
    EXPECT_NEAR(AligningMoment(*TireParameters::Of(Tires::competition_front).c, 4, 3, 2, 1), -80.689, 0.01);
}

TEST(TireFormulaTest, ALoadBeyond20kNBecomesGrip) {
    EXPECT_THAT(LoadOnTire(4000), testing::FieldsAre(4, 1));
    // The load comes in newtons and leaves in kilonewtons, capped at 20. The excess becomes a grip
    // factor, 30 / 20 = 1.5, which is itself capped at 2, as the 4.5 of the next case shows.
    EXPECT_THAT(LoadOnTire(30000), testing::FieldsAre(20, 1.5f));
    EXPECT_THAT(LoadOnTire(90000), testing::FieldsAre(20, 2));
}

TEST(TireFormulaTest, TheIdealSlipIsWhereTheForcePeaks) {
    Wheel wheel;
    // Fills the tables that the lookups read, so it has to run first.
    wheel.CalculateIdealSlipRatioIdealSlipAngle(20);
    wheel.LookupIdealSlipRatioIdealSlipAngle(4);
    // At 20 % less and 20 % more slip the force must be lower, which places the peak in between.
    for (const float off : {0.8f, 1.2f}) {
        EXPECT_GT(wheel.CalcLongitudinalForce(4, wheel.idealSlipRatio),
                  wheel.CalcLongitudinalForce(4, off * wheel.idealSlipRatio));
        EXPECT_GT(wheel.CalcLateralForce(4, wheel.idealSlipAngle, 0),
                  wheel.CalcLateralForce(4, off * wheel.idealSlipAngle, 0));
    }

    // Entries lie 0.5 kN apart, starting at 0.5. A load of 4 is entry 7 and 4.25 lies halfway to
    // entry 8, while 0.1 and 15 fall outside and take the first and the last entry.
    const std::vector<float>& table = wheel.slipAngle_hat;
    for (const auto& [load, angle] :
         {std::pair{0.1f, table[0]}, {4.0f, table[7]}, {4.25f, (table[7] + table[8]) / 2}, {15.0f, table[19]}}) {
        wheel.LookupIdealSlipRatioIdealSlipAngle(load);
        EXPECT_FLOAT_EQ(wheel.idealSlipAngle, angle) << load;
    }
}

TEST(SuspensionFormulaTest, GivesTheWorkedValues) {
    for (const auto& [velocity, force] :
         {std::pair{0.2f, 400.0f}, {1.3f, 1200.0f}, {-0.2f, -600.0f}, {-1.3f, -2400.0f}}) {
        // Beyond 0.3 m/s the rate is multiplied by the second number. For 1.3 that gives 0.3 ×
        // 2000 + 1.0 × 2000 × 0.3 = 1200; negative speeds use the second pair: 0.3 × 3000 + 1.0 ×
        // 3000 × 0.5 = 2400.
        EXPECT_FLOAT_EQ(DamperForce(velocity, {2000, 0.3f}, {3000, 0.5f}, 0.3f), force);
    }
    EXPECT_NEAR(BumpStop(0.02f, 0.5f, 275, 2, 9.81f), 12070.28, 0.1);

    const CarcassStiffness carcass = StiffnessOfCarcass({0.3f, 0.2f, 0.2f}, 200, 200);
    EXPECT_NEAR(carcass.vertical, 150000, 1);
    EXPECT_NEAR(carcass.lateral, 99200, 1);
    // Four times the lateral value: 4 × 99200.
    EXPECT_NEAR(carcass.longitudinal, 396800, 1);
    EXPECT_EQ(StiffnessOfCarcass({0.5f, 0.2f, 0.2f}, 200, 200).lateral, 20000);
    EXPECT_EQ(StiffnessOfCarcass({0.3f, 0.2f, 0.2f}, 0, 200).lateral, 0);
}

TEST(EngineFormulaTest, GivesTheWorkedValues) {
    const Vec2 curve[] = {{0, 40}, {2000, 100}, {6000, 80}};
    // Between points the curve is linear: 500 rpm gives 40 + 60 × 500 / 2000 = 55. Outside the
    // curve the result is 0, and 0 is also expected exactly on the inner point at 2000.
    for (const auto& [rpm, torque] : {std::pair{500, 55}, {5000, 85}, {2000, 0}, {6001, 0}, {-1, 0}}) {
        EXPECT_FLOAT_EQ(SampleRpmCurve(curve, rpm), torque) << rpm;
    }
    for (const auto& [rpm, bar] : {std::pair{1500, 0.0f}, {2500, 0.3f}, {4000, 0.9f}, {6000, 0.96f}}) {
        EXPECT_FLOAT_EQ(TurboPressure(rpm, 3000, 5000, 1.2f), bar) << rpm;
    }
    EXPECT_FLOAT_EQ(EngineFrictionShare(500, 1000, 5000), 0.595f);
    EXPECT_FLOAT_EQ(EngineFrictionShare(2500, 1000, 5000), 0.55f);
    // 0.125 is an exact tie in binary, and it goes to the even digit, not up to 0.13.
    EXPECT_FLOAT_EQ(CarDynamics::RoundTo(0.125f, 2), 0.12f);
}

TEST(EngineFormulaTest, InjectorsCapThePowerWithAStutter) {
    Random random;
    const float rpm = kTorqueRpmPerHorsepower;  // where a N·m is a horsepower
    EXPECT_EQ(InjectorLimitedTorque(100, rpm, 101.05f, random), 100);
    EXPECT_EQ(InjectorLimitedTorque(100, rpm, 0, random), 0);

    std::vector<float> torques(200);
    // The demand of 200 is over the limit, so results scatter between 80 % of it, 80.84, and the
    // full 101.05. Two hundred draws make it likely that both ends are nearly reached.
    for (float& torque : torques) torque = InjectorLimitedTorque(200, rpm, 101.05f, random);
    EXPECT_NEAR(std::ranges::min(torques), 0.8f * 101.05f, 1);
    EXPECT_NEAR(std::ranges::max(torques), 101.05f, 1);
}

TEST(ClutchTest, LocksBothSidesAsFarAsThePlateCan) {
    Clutch clutch{.maxTorque = 600, .clutch_position = 1};
    // Fully engaged, the plate could pass more than is needed to bring both sides to one speed, so
    // the result isn't cut.
    EXPECT_NEAR(clutch.GetDragImpulse(300, 200, 0.2f, 2, 10, -10, 2), 2.90909, 1e-4);
    clutch.SetClutchPosition(0.1f);
    // At a position of 0.1 the plate's limit decides. The result is the same in size when the
    // second side is the faster one, with the sign reversed.
    EXPECT_FLOAT_EQ(clutch.GetDragImpulse(300, 200, 0.2f, 2, 10, -10, 2), 1.2f);
    EXPECT_FLOAT_EQ(clutch.GetDragImpulse(100, 400, 0.2f, 2, 10, -10, 2), -1.2f);
}

TEST(InputSmoothingTest, SteeringSlowsWithSpeedAndHurriesBackAcrossTheCentre) {
    const InputSmoothing smoothing{.steerReleaseTime = 0.5f, .veloSteerReleaseTime = 0, .steerCorrectionFactor = 2};
    const struct {
        float steering, input, velo, expected;
    } cases[] = {{0, 1, 0, 0.2f},      {0, -1, 18, -0.02f},    {0.9f, 1, 0, 1},
                 {0.5f, 0, 18, 0.46f}, {-0.5f, 1, 18, -0.42f}, {0.5f, -1, 18, 0.42f}};
    for (const auto& [steering, input, velo, expected] : cases) {
        EXPECT_FLOAT_EQ(smoothing.SmoothSteering(steering, input, velo), expected) << steering << " to " << input;
    }
}

}  // namespace
}  // namespace marvek
