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
    constexpr float kTimesTheEngine = 5;  // a clutch that slips only when the wheels are held
    clutch.maxTorque = clutchMaxTorque = Round(kTimesTheEngine * maxNetTorque) * powerMultiplier;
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
    constexpr float kQuickFrom = 0.5f;        // of `maxRPM`: from there on the clutch goes in quickly
    constexpr float kQuickEngage = 0.1f;      // s
    constexpr float kSlowestEngage = 1;       // s
    constexpr float kLeastPullingTorque = 1;  // N·m
    engaging = true;
    float direction = 1;
    if (rpm >= kQuickFrom * maxRPM) {
        clutchEngageSpeed = kQuickEngage;
    } else {
        // Like a driver's foot: slower as the plate bites, and back when it takes more than the engine gives.
        const float bite = clutchDragImpulse / netTorqueImpulse;
        clutchEngageSpeed = std::isnan(bite) ? kSlowestEngage : Clamp(bite, 2 * kPhysicsStep, kSlowestEngage);
        if (netTorqueImpulse <= clutchDragImpulse && netTorque >= kLeastPullingTorque) direction = -1;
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
    constexpr float kLiftedThrottle = 1.1f;  // times the idle throttle: the automatic shifts with the foot off
    if (shiftImmediately) {
        gear = nextGear;
        if (gear != neutral) shiftTriggered = true;
        blowOffPlay = changingGear = false;
    } else if (throttle <= kLiftedThrottle * idlethrottle || !automatic) {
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

    constexpr float kOutOfGear = 0.33f, kIntoGear = 0.66f;  // shares of the shift's time
    if (shiftTimer < 1) clutch.SetClutchPosition(0);
    if (shiftTimer >= kOutOfGear) gear = neutral;
    if (shiftTimer >= kIntoGear) {
        gear = nextGear;
        if (!soundPlayed) shiftTriggered = true;
    }

    const bool clutchWillEndIt = rpm >= engageRPM && !ClutchPedalPressed();
    if (shiftTimer >= 1 && !clutchWillEndIt) changingGear = false;
}

void Drivetrain::ShiftAutomatically() {
    constexpr float kMostClutchSlip = 50;  // rad/s
    constexpr float kCrawlSpeed = 3;       // m/s
    constexpr float kRest = 1.5f;          // shifts' times between two shifts

    if (!CanShiftAgain) {
        TimeToShiftAgain = Clamp01((Time::Now() - ShiftDelay) / (kRest * shiftTime));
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
