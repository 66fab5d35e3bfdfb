#include "engine/core/clock.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/drivetrain.h"
#include "vehicle/simulation/engine_formula.h"
#include "vehicle/simulation/fuel_tank.h"

namespace marvek {

float Drivetrain::CalcEngineTorque(float /*anyThrottle*/, float atRPM) const {
    float full = SampleRpmCurve(perfomance, atRPM);
    if (actual_boost > 0) full += full * actual_boost * (1 - turbo_loss);
    return LimitTorqueByNozzles(full) * torque_modifier;
}

float Drivetrain::LimitTorqueByNozzles(float wanted) const {
    return InjectorLimitedTorque(wanted, rpm, nozzles_max_power, Random::Shared());
}

float Drivetrain::CalcEngineFrictionTorque(float scale, float atRPM) const {
    return maxPowerEngineTorque * scale * engineFrictionFactor * EngineFrictionShare(atRPM, minRPM, maxRPM);
}

void Drivetrain::CalcengineMaxTorque(float frictionScale, bool rawToo) {
    float raw = CalcEngineTorque(1, minRPM);
    float net = raw - CalcEngineFrictionTorque(frictionScale, minRPM);
    for (int i = 1, steps = CeilToInt(maxRPM - minRPM); i <= steps; ++i) {
        const float at = minRPM + static_cast<float>(i);
        const float rawBefore = std::exchange(raw, CalcEngineTorque(1, at));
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

    float needed = 0;
    while (needed < 1 && available * needed < friction) needed += kThrottleStep;
    idlethrottle = idlethrottleMinRPMDown = needed;
}

float Drivetrain::GetMaxRPM() const {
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
    engineAngularVelo = 1.5f * minRPM * RPM2angularVelo;
    if (std::isnan(engineAngularVelo)) LogError("engineAngularVelo is Nan!");
    rpm = engineAngularVelo * angularVelo2RPM;
}

void Drivetrain::RegulateIdle() {
    constexpr float kFadeRange = 500;  // rpm above idle
    const float share = (minRPM + kFadeRange - std::max(rpm, minRPM)) / kFadeRange;
    idlethrottle = rpm <= minRPM + 0.05f * maxRPM ? share * idlethrottleMinRPMDown : 0;
}

void Drivetrain::MakeTorque() {
    constexpr float kRunningFriction = 10;  // N·m
    torque = fuel ? CalcEngineTorque(throttle, rpm) * (throttle + startThrottle) : 0;
    frictionTorque = kRunningFriction;
    netTorque = Stopped() ? 0 : torque - frictionTorque;

    // An engine that is dragged below its idle speed fights back.
    startThrottle = rpm < minRPM ? 1 - rpm / minRPM : 0;
    startTorque = 0;
    if (in_water) engineAngularVelo = 0;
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
    startTorque = fuel ? idleNetTorque : 0;
}

void Drivetrain::BoundEngineSpeed() {
    constexpr float kLimiterSoundRange = 300;  // rpm below the limit
    const float highest = maxRPM * RPM2angularVelo;
    if (engineAngularVelo < highest) {
        engineAngularVelo = std::max(engineAngularVelo, canStall ? 0 : minRPM * RPM2angularVelo);
    } else if (!changingGear) {
        if (!std::exchange(limiter_sound, true)) limiter_sound_on_time = Time::Now();
        if (revLimiter && revLimiterTime == 0) {
            engineAngularVelo = highest;
        } else {
            revLimiterTriggered = true;
        }
    }
    limiter_sound = limiter_sound && rpm > maxRPM - kLimiterSoundRange;
    rpm = engineAngularVelo * angularVelo2RPM;
}

void Drivetrain::TurnEngine() {
    constexpr float kMostReaction = 2000;  // N·m
    body->AddTorque(Owner().DirectionToWorld(-engineOrientation) * Clamp(netTorque, -kMostReaction, kMostReaction));

    const float inertia = engineInertia * InertiaScale();
    if (onDyno) {
        engineAngularVelo += netTorqueImpulse / (dynamometer_resistance * 5 * kPhysicsStep);
    } else if (throttle != 0 || ratio != 0) {
        engineAngularVelo += (netTorqueImpulse - clutchDragImpulse) / inertia;
    } else {
        engineAngularVelo -= inertia * 1000 * engineFrictionFactor * kPhysicsStep;
    }
}

void Drivetrain::TimeRevLimiter() {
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
    if (accelerating) {
        CalcBoostPressure();
        if (gear == 1) newboost *= 0.05f;  // an engine without load hardly spools
    } else if (gear != 1) {
        newboost = gear == 0 ? -0.8f : -1;
    }

    if (newboost < 0 && boost > 0.5f && !hideBlowOff) {
        blowOffPlay = true;
        boffsoundPlayed = false;
    }
    actual_boost = boost = Lerp(boost, newboost, turbo_spool_speed * kPhysicsStep);
}

void Drivetrain::CalcBoostPressure() {
    if (custom_turbo) {
        actual_boost = newboost = SampleRpmCurve(custom_turbo->RPM_Pressure, rpm);
        return;
    }
    const float turboSize = turbo_engine_capacity_for_3000rpm_start / ActualCapacity;
    turbo_start_rpm = turboSize * 3000;
    turbo_end_rpm = turboSize * 0.95f * maxRPM;
    newboost = TurboPressure(rpm, turbo_start_rpm, turbo_end_rpm, turboPressureMax);
}

void Drivetrain::PrepareFuelFigures() {
    fuelConsumptionAtCostantSpeed = std::max(fuelConsumptionAtCostantSpeed, 0.0f);
    fuelConsumptionSpeed = std::max(fuelConsumptionSpeed, 1.0f);
    lastGearRatio = gearRatios.empty() ? 0 : gearRatios.back() * finalDriveRatio;
    RPMAtSpeedInLastGear = CalcRPMAtSpeedInLastGear(fuelConsumptionSpeed);
    secondsToCover100Km = 100 / fuelConsumptionSpeed * 3600;
}

float Drivetrain::CalcRPMAtSpeedInLastGear(float speedKmh) const {
    constexpr float kKmhPerRPMAndMetre = 0.1885f;  // of the wheel's diameter
    const Ref<Wheel> wheel = axles->frontAxle.leftWheel;
    if (speedKmh <= 0 || gearRatios.empty() || !wheel) return 0;
    return speedKmh * std::abs(gearRatios.back()) * finalDriveRatio / (2 * wheel->radius * kKmhPerRPMAndMetre);
}

void Drivetrain::BurnFuel() {
    if (fuelTanks.empty()) return;

    if (RPMAtSpeedInLastGear != 0) {
        const float drag = Square(std::max(kMpsToKmh * velo, 50.0f) / fuelConsumptionSpeed);
        istantConsumption =
            drag * rpm * throttle * fuelConsumptionAtCostantSpeed / (RPMAtSpeedInLastGear * secondsToCover100Km);
    }
    currentConsumption = velo > 1 ? istantConsumption / velo * 100'000 : 0;
    fuel = std::ranges::any_of(fuelTanks, [](const Ref<FuelTank>& tank) { return tank && tank->CurrentFuel() > 0; });
}

}  // namespace marvek
