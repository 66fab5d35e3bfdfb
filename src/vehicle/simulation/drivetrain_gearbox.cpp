#include "engine/core/clock.h"
#include "vehicle/controller/car_controller.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {

void Drivetrain::FindNeutral() {
    const auto zero = std::find(gearRatios.rbegin(), gearRatios.rend(), 0.0f);
    if (zero == gearRatios.rend()) {
        return LogError(
            "Torvane: Neutral gear (a gear with value 0) is missing in gearRatios array. Neutral gear is mandatory "
            "({})",
            Owner().Name());
    }
    neutral = static_cast<int>(gearRatios.rend() - zero) - 1;
    first = neutral + 1;
    firstReverse = neutral - 1;
}

void Drivetrain::CalcClutchTorque() {
    clutch.maxTorque = clutchMaxTorque = Round(5 * maxNetTorque) * powerMultiplier;
}

bool Drivetrain::ClutchPedalPressed() const {
    return carController && carController->clutchInput != 0;
}

void Drivetrain::WorkGearbox() {
    if (shifter && std::exchange(automatic, false)) {
        LogInfo("<color=green>shifter = true, automatic => false </color>");
    }

    // A gearbox with fewer gears may have been fitted under way.
    if (!HasIndex(gearRatios, gear)) gear = neutral;
    ratio = HasIndex(gearRatios, gear) ? gearRatios[gear] * finalDriveRatio : 0;

    if (autoClutch) WorkAutomaticClutch();
    if (changingGear) {
        DoGearShifting();
    } else {
        lastShiftTime = 0;
    }
    if (automatic) {
        autoClutch = true;
        ShiftAutomatically();
    }
}

void Drivetrain::WorkAutomaticClutch() {
    const bool handbrakeOn = carController && carController->handbrakeInput != 0;
    const bool wanted = (rpm >= engageRPM || engaging) && !ClutchPedalPressed() && !handbrakeOn && ratio != 0;
    if (wanted && clutch.GetClutchPosition() != 1) EngageClutch();
    // The handbrake halts a clutch on its way in, and left half in it would drag the car along.
    if (rpm <= disengageRPM && (!engaging || handbrakeOn)) clutch.SetClutchPosition(0);
}

void Drivetrain::EngageClutch() {
    engaging = true;
    float direction = 1;
    if (rpm >= 0.5f * maxRPM) {
        clutchEngageSpeed = 0.1f;
    } else {
        // Like a driver's foot: slower as the plate bites, and back when it takes more than the engine gives.
        const float bite = clutchDragImpulse / netTorqueImpulse;
        clutchEngageSpeed = std::isnan(bite) ? 1 : Clamp(bite, 2 * kPhysicsStep, 1);
        if (netTorqueImpulse <= clutchDragImpulse && netTorque >= 1) direction = -1;
    }

    const float clutchPosition = Clamp01(clutch.GetClutchPosition() + direction * kPhysicsStep / clutchEngageSpeed);
    clutch.SetClutchPosition(clutchPosition);
    if (clutchPosition == 1) engaging = changingGear = false;
}

void Drivetrain::Shift(int toGear) {
    if (!HasIndex(gearRatios, toGear) || changingGear || (!autoClutch && clutch.GetClutchPosition() != 0)) return;

    nextGear = toGear;
    soundPlayed = boffsoundPlayed = false;
    changingGear = true;
    const bool pullingAway = gear == neutral && (toGear == first || toGear == firstReverse);
    shiftImmediately = toGear == neutral || pullingAway || shifter;
}

void Drivetrain::DoGearShifting() {
    if (shiftImmediately) {
        gear = nextGear;
        if (gear != neutral) shiftTriggered = true;
        blowOffPlay = changingGear = false;
    } else if (throttle <= 1.1f * idlethrottle || !automatic) {
        AdvanceShift();
    }

    if (hasCustomLimiter) {
        const int limit = HasIndex(custom_limiter, gear) ? custom_limiter[gear] : 0;
        shiftUpRPM = limit >= 1 ? static_cast<float>(limit) : kShiftUpShare * maxRPM;
    }
}

void Drivetrain::AdvanceShift() {
    if (lastShiftTime == 0) lastShiftTime = Time::Now();
    shiftTimer = (Time::Now() - lastShiftTime) / shiftTime;

    if (shiftTimer < 1) clutch.SetClutchPosition(0);
    if (shiftTimer >= 0.33f) gear = neutral;
    if (shiftTimer >= 0.66f) {
        gear = nextGear;
        if (!soundPlayed) shiftTriggered = true;
    }

    const bool clutchWillEndIt = rpm >= engageRPM && !ClutchPedalPressed();
    if (shiftTimer >= 1 && !clutchWillEndIt) changingGear = false;
}

void Drivetrain::ShiftAutomatically() {
    constexpr float kMostClutchSlip = 50;  // rad/s
    constexpr float kCrawlSpeed = 3;       // m/s

    if (!CanShiftAgain) {
        TimeToShiftAgain = Clamp01((Time::Now() - ShiftDelay) / (1.5f * shiftTime));
        CanShiftAgain = TimeToShiftAgain >= 1;
    }
    if (changingGear || engaging || clutch.GetClutchPosition() == 0) return;

    const int faster = ratio > 0 ? 1 : -1;
    if (rpm >= shiftUpRPM) {
        const bool gripping = std::abs(slipRatio) <= idealSlipRatio && clutch.speedDiff < kMostClutchSlip;
        if (!gripping || gear >= Count(gearRatios) - 1) return;
        // The rest begins anew in the air, but not on the ground: there it would never end at the limiter.
        if (!OnGround()) return RestAutomatic();
        if (!CanShiftAgain) return;
        Shift(gear + faster);
        RestAutomatic();
    } else if (rpm <= shiftDownRPM) {
        const bool hasLower = gear != first && gear != firstReverse && gear != neutral && gear >= 1;
        if (!hasLower || std::abs(clutch.speedDiff) >= kMostClutchSlip || !CanShiftAgain || !OnGround()) return;
        Shift(velo < kCrawlSpeed && gear >= 2 ? first : gear - faster);
        RestAutomatic();
    }
}

void Drivetrain::RestAutomatic() {
    CanShiftAgain = false;
    ShiftDelay = Time::Now();
}

}  // namespace marvek
