/*
 * Judges whole cars by how they drive: standing, climbing through the gears, braking, changing
 * lanes, sliding with and without driving aids, and surviving long random input. The first suite
 * runs the same tests on four cars and compares the results with ranges instead of exact figures.
 * The aids are judged by repeating one manoeuvre and comparing the two outcomes. The endurance run
 * is done twice from one seed to show that the simulation repeats exactly.
 */
#include <set>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "vehicle/car_test.h"

namespace marvek {
namespace {

struct Range {
    float low, high;
};

// What one car should manage. The ranges leave room for tuning while still catching a car that has
// become implausibly quick or slow.
struct Believable {
    const CarSpec* spec;
    float testKmh;  ///< the speed that it accelerates to and brakes from
    Range seconds, topKmh, brakingMetres;
};

// The lorry is timed to 60 because its top speed may be as low as 80 km/h, which puts 100 out of
// its reach.
const Believable kCars[] = {
    {&kSaloon, 100, {14, 21}, {145, 170}, {36, 52}},
    {&kOffRoader, 100, {15, 23}, {130, 155}, {34, 50}},
    {&kSportsCar, 100, {4.5, 6.5}, {275, 320}, {30, 44}},
    {&kLorry, 60, {10, 25}, {80, 100}, {17, 28}},
};

class DrivingTest : public CarTest, public testing::WithParamInterface<Believable> {
protected:
    const CarSpec& spec = *GetParam().spec;

    /// Also puts it in the test's report.
    static float Measured(const char* name, float value) {
        RecordProperty(name, fmt::format("{:.4f}", value));
        return value;
    }

    // Measures from the first position to the last in a straight line, so a car that creeps away
    // and comes back counts as still.
    float DriftIn30Seconds() {
        const Vec3 start = car->Position();
        Drive(30);
        return Distance(car->Position(), start);
    }
};

TEST_P(DrivingTest, StandsStillWithItsEngineRunning) {
    Park(spec);
    EXPECT_LT(Measured("drift", DriftIn30Seconds()), 0.01f);
    EXPECT_NEAR(car->Position().y, 0, 0.06f);
    // Fast enough that the engine hasn't stalled, and below the speed at which the clutch engages.
    EXPECT_THAT(drivetrain->rpm, Between(0.8f * spec.idleRPM, drivetrain->engageRPM));
}

TEST_P(DrivingTest, HoldsASlopeWhenBraked) {
    // Two slopes along the car in opposite directions and one across it.
    for (const Vec3& tilt : {Vec3(10, 0, 0), Vec3(-10, 0, 0), Vec3(0, 0, 10)}) {
        for (const bool byHand : {false, true}) {
            SCOPED_TRACE(fmt::format("pitch {}, roll {}, handbrake {}", tilt.x, tilt.z, byHand));
            // Removed at once, so that the next ground doesn't overlap one with another tilt.
            DestroyNow(Find("Ground"));
            SpawnFlatGround(Euler(tilt));
            Place(spec, Euler(tilt));
            drivetrain->automatic = false;  // or the brake would select reverse
            driver->brake_pedal = !byHand;
            handbrake = byHand;
            // Lets the car settle on its brake before the starting point of the drift is taken.
            Drive(3);
            // The handbrake holds one axle, whose tyres then creep under the rest of the weight.
            EXPECT_LT(DriftIn30Seconds(), byHand ? 0.5f : 0.01f);
        }
    }
}

TEST_P(DrivingTest, ShiftsThroughEveryGearToItsTopSpeed) {
    Park(spec);
    std::set<int> gears;
    driver->throttle_pedal = true;
    // Steers at each step and notes the gear, so a gear held only briefly is still recorded.
    Drive(100, [&] {
        HoldLane(0);
        gears.insert(drivetrain->gear);
    });
    // The set is sorted, so this demands exactly the gears 1 to 6: none skipped and no other one
    // used.
    EXPECT_THAT(gears, testing::ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(Measured("top", Kmh()), Between(GetParam().topKmh.low, GetParam().topKmh.high));
    EXPECT_NEAR(car->Position().x, 0, 1);
}

TEST_P(DrivingTest, AcceleratesStopsReversesAndPullsAwayAgain) {
    const Believable& expected = GetParam();
    Park(spec);
    EXPECT_THAT(Measured("seconds", AccelerateTo(expected.testKmh)),
                Between(expected.seconds.low, expected.seconds.high));

    const Vec3 braked = car->Position();
    driver->brake_pedal = true;
    // Stops just above standstill, before the held brake pedal makes the car reverse and spoils
    // the distance.
    DriveUntil(10, [&] { return Kmh() < 1; });
    EXPECT_THAT(Measured("metres", Distance(car->Position(), braked)),
                Between(expected.brakingMetres.low, expected.brakingMetres.high));
    EXPECT_LT(Angle(car->Forward(), kForward), 5);

    // The brake pedal is still down. On a standing automatic it selects reverse and drives
    // backwards, hence the negative speed.
    Drive(5);
    EXPECT_EQ(drivetrain->gear, drivetrain->firstReverse);
    EXPECT_LT(Kmh(), -10);

    // Released first, since this pedal now drives the car backwards. The 12 seconds include
    // stopping that motion.
    driver->brake_pedal = false;
    EXPECT_LT(AccelerateTo(20), 12);
}

TEST_P(DrivingTest, CruisesInTopGearWithoutSkidding) {
    Park(spec);
    AccelerateTo(55);
    // Keeps the gearbox from leaving the top gear that is requested on the next line.
    drivetrain->automatic = false;
    driver->NewGear = Count(drivetrain->gearRatios) - 1;
    // The pedal stays down, so this limit is what holds the car at a cruising speed.
    driver->veloLimit = 65;
    driver->throttle_pedal = true;
    Drive(3);
    float sliding = 0;
    // Takes the peak over five seconds, so a single short slip fails the test and isn't averaged
    // away.
    Drive(5, [&] { sliding = std::max(sliding, axles->rearAxle.leftWheel->slipVelo); });
    EXPECT_EQ(drivetrain->gear, driver->NewGear);
    EXPECT_LT(sliding, 0.5f);
}

TEST_P(DrivingTest, ChangesLaneAt70WithoutSpinningOrRolling) {
    Park(spec);
    AccelerateTo(70);
    float sideslip = 0, roll = 0;
    for (const float lane : {3.5f, 0.0f}) {
        Drive(4, [&] {
            // Works the pedal on and off around 70 km/h, so the speed lost in the turn is made up.
            driver->throttle_pedal = Kmh() < 70;
            HoldLane(lane);
            sideslip = std::max(sideslip, Sideslip());
            roll = std::max(roll, Angle(car->Up(), kUp));
        });
        // The car must have arrived within four seconds, both on the way out to 3.5 m and on the
        // way back.
        EXPECT_NEAR(car->Position().x, lane, 0.6f);
    }
    EXPECT_LT(Measured("sideslip", sideslip), 8);
    EXPECT_LT(Measured("roll", roll), 8);
}

INSTANTIATE_TEST_SUITE_P(Cars, DrivingTest, testing::ValuesIn(kCars),
                         [](const auto& info) { return info.param.spec->name; });

// Compares driving aids. A manoeuvre passed to WithAndWithout has to call SwitchAids itself once
// the car is up to speed; until then the chosen aid is merely remembered, and without that call
// the two runs wouldn't differ.
class HandlingTest : public CarTest {
protected:
    /// Runs `manoeuvre` with only this aid on, and then with none.
    std::pair<float, float> WithAndWithout(bool DrivingAids::*aid, const CarSpec& spec,
                                           const std::function<float()>& manoeuvre) {
        const auto run = [&](bool on) {
            // Parks the car on grass anew for both runs, so they start alike.
            Park(spec, "grass");
            aid_ = on ? aid : nullptr;
            return manoeuvre();
        };
        // Braces guarantee evaluation from left to right, so the run with the aid comes first.
        const std::pair outcome{run(true), run(false)};
        RecordProperty("outcome", fmt::format("{:.2f} with, {:.2f} without", outcome.first, outcome.second));
        return outcome;
    }

    void SwitchAids() {
        // Turns off all four aids before enabling the chosen one; a null member pointer leaves
        // them all off.
        driver->ABS = driver->TCS = driver->ESP = driver->steerAssistance = false;
        if (aid_) (*driver).*aid_ = true;
    }

    float WorstSideslip(float seconds) {
        float worst = 0;
        Drive(seconds, [&] { worst = std::max(worst, Sideslip()); });
        return worst;
    }

private:
    bool DrivingAids::*aid_ = nullptr;
};

TEST_F(HandlingTest, TheHandbrakeSlidesTheRear) {
    for (const bool pulled : {false, true}) {
        Park(kSaloon);
        AccelerateTo(60);
        driver->si = 0.5f;
        Drive(0.5f);
        handbrake = pulled;
        EXPECT_THAT(WorstSideslip(1.5f), pulled ? Between(30, 180) : Between(0, 10));
        // Also checks the cause: the rear wheel is nearly locked exactly when the handbrake is
        // pulled.
        EXPECT_EQ(axles->rearAxle.leftWheel->angularVelocity < 1, pulled);
    }
}

TEST_F(HandlingTest, AntiLockBrakesKeepTheCarSteerableOnGrass) {
    const auto [with, without] = WithAndWithout(&DrivingAids::ABS, kSportsCar, [&] {
        AccelerateTo(80);
        SwitchAids();
        driver->brake_pedal = true;
        Drive(0.5f);
        driver->si = 0.3f;
        DriveUntil(10, [&] { return Kmh() < 20; });
        // The sideways distance gained while braking tells how well the car still obeys the
        // steering.
        return car->Position().x;
    });
    // The extra half metre keeps two cars that hardly turn from passing on the ratio alone.
    EXPECT_GT(with, 2 * without + 0.5f);
}

TEST_F(HandlingTest, TractionControlTamesWheelspinOnGrass) {
    const auto [with, without] = WithAndWithout(&DrivingAids::TCS, kSportsCar, [&] {
        AccelerateTo(25);
        SwitchAids();
        driver->throttle_pedal = true;
        float spun = 0;  // m
        // Slip speed × step time, summed, gives the metres that the tyre spun over the ground.
        Drive(3, [&] { spun += axles->rearAxle.leftWheel->longitunalSlipVelo * Time::Delta(); });
        return spun;
    });
    EXPECT_LT(with, 0.7f * without);
}

TEST_F(HandlingTest, StabilityControlLessensAPowerSlideOnGrass) {
    const auto [with, without] = WithAndWithout(&DrivingAids::ESP, kSportsCar, [&] {
        AccelerateTo(90);
        SwitchAids();
        driver->throttle_pedal = true;
        driver->si = 0.15f;
        return WorstSideslip(2.5f);
    });
    EXPECT_LT(with, 0.75f * without);
}

class EnduranceTest : public CarTest {
protected:
    Pose DriveAtRandom(int seed, int seconds) {
        // A fresh game and a reseeded shared generator give both runs the same start.
        game.Restart();
        Random::Shared().Seed(seed);
        CreateObject("GameControl");
        CreateObject("Ground").Add<MeshCollider>().SetMesh(BumpyGround(100, 3, 0.6f));
        Place(kOffRoader);

        // A generator of its own for the inputs, so draws that the simulation makes from the
        // shared one don't shift the driver's choices.
        Random random(seed);
        float travelled = 0;
        for (int second = 0; second < seconds && !HasFailure(); ++second) {
            // Brings back a car that has strayed over 110 m from the origin or lies on its side or
            // roof; an up.y of 0.2 is a tilt of about 78 degrees.
            if (Length(car->Position()) > 110 || car->Up().y < 0.2f)
                car->SetPose(kUp, Euler(0, random.Float(0, 360), 0));
            driver->throttle_pedal = random.Chance(0.7f);
            driver->brake_pedal = random.Chance(0.15f);
            // Turns the key whenever the engine is below idle speed, so a stall doesn't end the
            // driving.
            driver->start_engine = drivetrain->rpm < drivetrain->minRPM;
            driver->gearDelta = random.Chance(0.1f) ? random.Int(-1, 2) : 0;
            driver->si = random.Float(-1, 1);
            handbrake = random.Chance(0.08f);
            Drive(0.99f);
            // Adds the speed once a second, which roughly gives metres. The check below asks for a
            // mean of over 2 m/s, so a car that merely stands there fails.
            travelled += drivetrain->velo;
            ExpectFiniteState();
        }
        EXPECT_GT(travelled, 2 * seconds);
        return {car->Position(), car->Rotation()};
    }

    // Runs after each second of driving, so a NaN or infinity ends the loop close to where it
    // arose.
    void ExpectFiniteState() {
        EXPECT_TRUE(IsFinite(car->Position()) && IsFinite(body->Velocity()) && IsFinite(body->AngularVelocity()));
        std::vector<float> values{drivetrain->rpm,
                                  drivetrain->differentialSpeed,
                                  drivetrain->clutch.clutch_position,
                                  drivetrain->torque,
                                  driver->throttle,
                                  driver->steering};
        for (const Ref<Wheel>& wheel : axles->allWheels) {
            values.insert(values.end(), {wheel->angularVelocity, wheel->springLength, wheel->normalForce, wheel->Fx,
                                         wheel->Fy, wheel->differentialSlipRatio, wheel->tanSlipAngle});
        }
        EXPECT_THAT(values, testing::Each(testing::Truly([](float value) { return std::isfinite(value); })));
    }
};

TEST_F(EnduranceTest, TenMinutesOfRandomDrivingStayFiniteAndRepeat) {
    const Pose first = DriveAtRandom(7, 600);
    const Pose second = DriveAtRandom(7, 600);
    // Exact equality is intended: one stray random draw or a changed order of steps would grow
    // into a different path over 600 seconds.
    EXPECT_EQ(first.position, second.position);
    EXPECT_EQ(first.rotation, second.rotation);
}

}  // namespace
}  // namespace marvek
