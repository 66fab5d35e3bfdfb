/*
 * Models the engine: torque from the power curve and boost, idle, starter, rev limiter, turbo and
 * fuel use. Engine speed lives in engineAngularVelo, and rpm is derived from it in StartEngine and
 * BoundEngineSpeed. Within a step the idle throttle, the fuel and the boost come first, as
 * MakeTorque builds on them; TurnEngine then needs the impulse that the clutch has taken. Several
 * values, such as startThrottle and the limiter's flag, are set in one step and used in the next.
 */
#include "engine/core/clock.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/drivetrain.h"
#include "vehicle/simulation/engine_formula.h"
#include "vehicle/simulation/fuel_tank.h"

namespace marvek {

float Drivetrain::CalcEngineTorque(float /*anyThrottle*/, float atRPM) const {
    float full = SampleRpmCurve(perfomance, atRPM);
    // A boost of 0.8 with a loss of 0.25 adds 60 percent, so 200 N·m become 320. A vacuum takes
    // nothing away. The injectors' limit comes next and the modifier last, so the modifier can
    // still lift the result above that limit.
    if (actual_boost > 0) full += full * actual_boost * (1 - turbo_loss);
    return LimitTorqueByNozzles(full) * torque_modifier;
}

float Drivetrain::LimitTorqueByNozzles(float wanted) const {
    return InjectorLimitedTorque(wanted, rpm, nozzles_max_power, Random::Shared());
}

float Drivetrain::CalcEngineFrictionTorque(float scale, float atRPM) const {
    return maxPowerEngineTorque * scale * engineFrictionFactor * EngineFrictionShare(atRPM, minRPM, maxRPM);
}

// Walks up from idle in steps of 1 rpm and overwrites the result at each rise, so the last rise
// counts, not the highest point: 100, 120, 110, 115 ends with 115. A curve that never rises leaves
// the old figures.
void Drivetrain::CalcengineMaxTorque(float frictionScale, bool rawToo) {
    float raw = CalcEngineTorque(1, minRPM);
    float net = raw - CalcEngineFrictionTorque(frictionScale, minRPM);
    for (int i = 1, steps = CeilToInt(maxRPM - minRPM); i <= steps; ++i) {
        const float at = minRPM + static_cast<float>(i);
        const float rawBefore = std::exchange(raw, CalcEngineTorque(1, at));
        // Uses the raw torque that the line above has just renewed, so the two must stay in this
        // order.
        const float netBefore = std::exchange(net, raw - CalcEngineFrictionTorque(frictionScale, at));
        if (net > netBefore) {
            maxNetTorque = net;
            maxNetTorqueRPM = at;
        }
        if (rawToo && raw > rawBefore) {
            maxTorque = raw;
            maxTorqueRPM = at;
        }
    }
}

void Drivetrain::CalcIdleThrottle() {
    constexpr float kThrottleStep = 0.0001f;
    const float friction = CalcEngineFrictionTorque(powerMultiplier, minRPM);
    const float available = CalcEngineTorque(1, minRPM);
    idleNetTorque = available - friction;

    // Looks for the smallest throttle that overcomes friction: 150 N·m against 30 gives about 0.2.
    // An engine too weak to idle ends at about 1.
    float needed = 0;
    while (needed < 1 && available * needed < friction) needed += kThrottleStep;
    idlethrottle = idlethrottleMinRPMDown = needed;
}

float Drivetrain::GetMaxRPM() const {
    // Takes the last point as the highest, so the curve must be sorted by rpm.
    return perfomance.empty() ? maxRPM : perfomance.back().x;
}

void Drivetrain::SetMaxRPMFromPerfomance() {
    constexpr float kMargin = 50;
    if (!perfomance.empty()) maxRPM = GetMaxRPM() - kMargin;
}

void Drivetrain::SetMaxPRMFromPerfomance() {
    LogInfo("dt.SetMaxPRMFromPerfomance");
    maxRPM = GetMaxRPM();
}

void Drivetrain::StartEngine() {
    constexpr float kStartingRevs = 1.5f;  // times the idle speed
    // An idle speed of 800 rpm starts the engine at 1200.
    engineAngularVelo = kStartingRevs * minRPM * RPM2angularVelo;
    if (std::isnan(engineAngularVelo)) LogError("engineAngularVelo is Nan!");
    rpm = engineAngularVelo * angularVelo2RPM;
}

void Drivetrain::RegulateIdle() {
    constexpr float kFadeRange = 500;   // rpm above idle
    constexpr float kIdleBand = 0.05f;  // of `maxRPM` above idle, where the idle throttle works at all
    const float share = (minRPM + kFadeRange - std::max(rpm, minRPM)) / kFadeRange;
    // The share is 1 up to idle speed and falls to 0 at 500 rpm above it. With idle at 800 and
    // maxRPM at 7000, 1000 rpm gives 0.6, and past 1150 rpm the idle throttle is cut off
    // altogether.
    idlethrottle = rpm <= minRPM + kIdleBand * maxRPM ? share * idlethrottleMinRPMDown : 0;
}

void Drivetrain::MakeTorque() {
    constexpr float kRunningFriction = 10;  // N·m
    // startThrottle is the previous step's, because it is renewed further down.
    torque = fuel ? CalcEngineTorque(throttle, rpm) * (throttle + startThrottle) : 0;
    frictionTorque = kRunningFriction;
    netTorque = Stopped() ? 0 : torque - frictionTorque;

    // An engine that is dragged below its idle speed fights back.
    startThrottle = rpm < minRPM ? 1 - rpm / minRPM : 0;
    startTorque = 0;
    if (in_water) engineAngularVelo = 0;
    // Has to follow the resets above: during a pulse it overrides both startThrottle and
    // startTorque.
    Crank();
    netTorqueImpulse = (netTorque + startTorque) * kPhysicsStep;
}

void Drivetrain::Crank() {
    constexpr float kPulseSeconds = 0.1f;
    constexpr float kPauseSeconds = 0.2f;
    const float now = Time::Now();
    if (!startEngine || rpm >= minRPM || now <= nextStartImpulse) {
        duration = 0;
        return;
    }

    if (duration == 0) duration = now + kPulseSeconds;
    if (now > duration) {
        nextStartImpulse = now + kPauseSeconds;
        return;
    }
    startThrottle = 1;
    // The surplus torque at idle from CalcIdleThrottle. Without fuel the starter gives none.
    startTorque = fuel ? idleNetTorque : 0;
}

void Drivetrain::BoundEngineSpeed() {
    constexpr float kLimiterSoundRange = 300;  // rpm below the limit
    const float highest = maxRPM * RPM2angularVelo;
    if (engineAngularVelo < highest) {
        // An engine that can stall may drop to zero, but never turns backwards.
        engineAngularVelo = std::max(engineAngularVelo, canStall ? 0 : minRPM * RPM2angularVelo);
    } else if (!changingGear) {
        // The exchange stamps the time only when the sound comes on, not in each step at the
        // limit.
        if (!std::exchange(limiter_sound, true)) limiter_sound_on_time = Time::Now();
        // A limiter time of 0 holds the engine right at maxRPM; otherwise the flag starts the
        // count in TimeRevLimiter.
        if (revLimiter && revLimiterTime == 0) {
            engineAngularVelo = highest;
        } else {
            revLimiterTriggered = true;
        }
    }
    // Judged by the rpm before the update below. With a limit of 7000 the sound lasts until the
    // engine falls to 6700.
    limiter_sound = limiter_sound && rpm > maxRPM - kLimiterSoundRange;
    rpm = engineAngularVelo * angularVelo2RPM;
}

void Drivetrain::TurnEngine() {
    constexpr float kMostReaction = 2000;  // N·m
    // The rollers weigh on the engine as an inertia of the bench's resistance, times this, times the step.
    constexpr float kBenchInertia = 5;
    // A declutched engine slows by this for each kg·m² of its inertia, rad/s².
    constexpr float kFreeRevSlowing = 1000;
    // The body is twisted against the engine's torque, within a cap.
    body->AddTorque(Owner().DirectionToWorld(-engineOrientation) * Clamp(netTorque, -kMostReaction, kMostReaction));

    const float inertia = engineInertia * InertiaScale();
    if (onDyno) {
        engineAngularVelo += netTorqueImpulse / (dynamometer_resistance * kBenchInertia * kPhysicsStep);
    } else if (throttle != 0 || ratio != 0) {
        engineAngularVelo += (netTorqueImpulse - clutchDragImpulse) / inertia;
    } else {
        // Can carry the speed below idle or zero; BoundEngineSpeed corrects that in the next step.
        engineAngularVelo -= inertia * kFreeRevSlowing * engineFrictionFactor * kPhysicsStep;
    }
}

void Drivetrain::TimeRevLimiter() {
    // Released is true for a single step, the one in which the time runs out.
    revLimiterReleased = false;
    if (!revLimiter) revLimiterTriggered = false;
    if (!revLimiterTriggered) return;

    timer += kPhysicsStep;
    if (timer < revLimiterTime) return;
    timer = 0;
    revLimiterTriggered = false;
    revLimiterReleased = true;
}

void Drivetrain::CalcBoost() {
    const bool accelerating = (ax && ax->throttle_pedal) || (carController && carController->accelKey) || onDyno;
    constexpr float kSpoolWithoutLoad = 0.05f;  // an engine without load hardly spools
    constexpr float kVacuumInReverse = -0.8f;   // bar, with the throttle shut
    constexpr float kVacuum = -1;
    constexpr float kBlowOffAbove = 0.5f;  // bar
    if (accelerating) {
        CalcBoostPressure();
        // CalcBoostPressure has just set newboost afresh, so the factor does not build up from
        // step to step.
        if (gear == kNeutralGear) newboost *= kSpoolWithoutLoad;
    } else if (gear != kNeutralGear) {
        newboost = gear == kReverseGear ? kVacuumInReverse : kVacuum;
    }

    // The target has dropped to a vacuum while the pipes still hold pressure: the throttle was
    // shut under boost.
    if (newboost < 0 && boost > kBlowOffAbove && !hideBlowOff) {
        blowOffPlay = true;
        boffsoundPlayed = false;
    }
    // The pressure moves only part of the way to its target in each step, which gives the turbo
    // its lag.
    actual_boost = boost = Lerp(boost, newboost, turbo_spool_speed * kPhysicsStep);
}

void Drivetrain::CalcBoostPressure() {
    if (custom_turbo) {
        actual_boost = newboost = SampleRpmCurve(custom_turbo->RPM_Pressure, rpm);
        return;
    }
    constexpr float kStartOfItsSize = 3000;   // rpm, for an engine of the capacity that it is sized for
    constexpr float kFullBoostShare = 0.95f;  // of `maxRPM`
    // A larger engine drives the same turbo earlier. One sized for 2.0 on an engine of 2.5 gives
    // 0.8: it starts at 2400 rpm and, with maxRPM at 7000, ends at 5320.
    const float turboSize = turbo_engine_capacity_for_3000rpm_start / ActualCapacity;
    turbo_start_rpm = turboSize * kStartOfItsSize;
    turbo_end_rpm = turboSize * kFullBoostShare * maxRPM;
    newboost = TurboPressure(rpm, turbo_start_rpm, turbo_end_rpm, turboPressureMax);
}

void Drivetrain::PrepareFuelFigures() {
    constexpr float kSlowestRatedSpeed = 1;  // km/h
    constexpr float kKilometres = 100, kSecondsPerHour = 3600;
    fuelConsumptionAtCostantSpeed = std::max(fuelConsumptionAtCostantSpeed, 0.0f);
    // This speed is a divisor below and in BurnFuel, so it may not reach 0.
    fuelConsumptionSpeed = std::max(fuelConsumptionSpeed, kSlowestRatedSpeed);
    lastGearRatio = gearRatios.empty() ? 0 : gearRatios.back() * finalDriveRatio;
    RPMAtSpeedInLastGear = CalcRPMAtSpeedInLastGear(fuelConsumptionSpeed);
    secondsToCover100Km = kKilometres / fuelConsumptionSpeed * kSecondsPerHour;
}

float Drivetrain::CalcRPMAtSpeedInLastGear(float speedKmh) const {
    // Pi * 60 / 1000: one turn covers pi diameters, here in metres per minute made km/h. At 90
    // km/h, a gear of 0.8, a final drive of 4 and a radius of 0.3 m give about 2546 rpm.
    constexpr float kKmhPerRPMAndMetre = 0.1885f;  // of the wheel's diameter
    const Ref<Wheel> wheel = axles->frontAxle.leftWheel;
    // BurnFuel takes 0 to mean that there is no reference and leaves the consumption as it was.
    if (speedKmh <= 0 || gearRatios.empty() || !wheel) return 0;
    return speedKmh * std::abs(gearRatios.back()) * finalDriveRatio / (2 * wheel->radius * kKmhPerRPMAndMetre);
}

void Drivetrain::BurnFuel() {
    constexpr float kLeastDragSpeed = 50;  // km/h: a slower car burns as if at this speed
    constexpr float kSlowestMeasured = 1;  // m/s, for the consumption over distance
    constexpr float kMetresPer100Km = 100'000;
    // A car without tanks keeps `fuel` as it was set.
    if (fuelTanks.empty()) return;

    if (RPMAtSpeedInLastGear != 0) {
        // Scales the rated figure by the square of speed, by revs and by throttle. A rating of 8
        // per 100 km at 90 km/h spreads over 4000 s, so full throttle at the rated speed and revs
        // burns 0.002 a second.
        const float drag = Square(std::max(kMpsToKmh * velo, kLeastDragSpeed) / fuelConsumptionSpeed);
        istantConsumption =
            drag * rpm * throttle * fuelConsumptionAtCostantSpeed / (RPMAtSpeedInLastGear * secondsToCover100Km);
    }
    // Those 0.002 a second at 25 m/s come back to 8 per 100 km. Near standstill the quotient would
    // grow without bound, so it reads 0.
    currentConsumption = velo > kSlowestMeasured ? istantConsumption / velo * kMetresPer100Km : 0;
    // One tank with fuel is enough, and null entries are passed over.
    fuel = std::ranges::any_of(fuelTanks, [](const Ref<FuelTank>& tank) { return tank && tank->CurrentFuel() > 0; });
}

}  // namespace marvek
