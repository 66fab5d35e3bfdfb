/*
 * Turns a driver's inputs into what one car's wheels and drivetrain receive. Each frame reads the
 * inputs through the virtual GetInput, passes on a gear request and swaps the pedals for
 * reversing. Each physics step then moves throttle, brake and steering towards those inputs, lets
 * the aids change them, and writes the result to the wheels and the drivetrain. The two halves
 * share the input fields, so a step works with whatever the latest frame left there. A car with
 * netshadow or onDyno set skips both halves.
 */
#include "vehicle/controller/car_controller.h"

#include "common/car_roles.h"
#include "engine/scene/describe.h"
#include "engine/scene/engine.h"
#include "shell/utilities/u5.h"

namespace marvek {

void CarController::OnCreate() {
    online = U5::IsOnline();
    const Ref<CarOwner> player = Get<CarOwner>();
    // This only raises the flag: offline, or without a CarOwner, netshadow keeps the value it had.
    if (online && player && !player->IsLocalPlayer()) netshadow = true;
}

void CarController::OnStart() {
    if (!InEditor()) debug_steering = false;
    // With smoothed input at standstill, the return rate becomes one millionth of the travel per
    // second, so the steering practically stays put.
    if (debug_steering) steerReleaseTime = 1'000'000;

    body = Get<Rigidbody>();
    cardynamics = Get<CarDynamics>();
    drivetrain = Get<Drivetrain>();
    axles = Get<Axles>();
}

void CarController::OnFrame() {
    if (netshadow || onDyno) return;

    // GetInput has to write targetGear in every case, because a 0 left here counts as a request
    // for gear 0.
    int targetGear = 0;
    GetInput(throttleInput, brakeInput, steerInput, handbrakeInput, clutchInput, startEngineInput, targetGear);
    if (!drivetrain->changingGear && targetGear != drivetrain->gear) drivetrain->Shift(targetGear);

    ReverseAutomatically();
    brakeKey = brakeInput > 0;
    accelKey = throttleInput > 0;
}

void CarController::ReverseAutomatically() {
    constexpr float kStandstill = 0.5f;  // m/s
    if (!drivetrain->automatic || !drivetrain->autoReverse) {
        reverse = false;
        return;
    }

    // The direction is chosen only at or below 0.5 m/s; above that the last choice holds. With the
    // brake at 1 and the throttle at 0, reverse becomes true, the first reverse gear is requested,
    // and the swap below gives throttle 1 and brake 0. If both pedals are pressed, forwards wins.
    if (velo <= kStandstill && (brakeInput > 0 || throttleInput > 0)) {
        reverse = throttleInput <= 0;
        const int gear = reverse ? drivetrain->firstReverse : drivetrain->first;
        if (drivetrain->gear != gear) drivetrain->Shift(gear);
    }
    if (reverse) std::swap(throttleInput, brakeInput);
}

void CarController::OnPhysicsStep() {
    if (netshadow || onDyno) return;

    oldSteering = steering;
    velo = cardynamics->velo;
    veloKmh = velo * kMpsToKmh;

    // The order matters: the aids judge the values that FollowInputs has just moved, and
    // LimitThrottle needs the maxThrottle that ApplyAids sets. The brake is clamped afterwards
    // because a released pedal may have fallen below 0.
    FollowInputs();
    ApplyAids();
    LimitThrottle();
    brake = Clamp01(brake);
    steering = Clamp(steering, -1, 1);
    deltaSteering = steering - oldSteering;
    DriveCar();
}

void CarController::FollowInputs() {
    const float wantedThrottle = ShiftingAutomatically() ? 0 : throttleInput;
    if (smoothInput) {
        steering = SmoothSteering(steering, steerInput, velo);
        throttle = SmoothPedal(throttle, wantedThrottle, throttleTime, throttleReleaseTime);
        brake = SmoothPedal(brake, brakeInput, brakesTime, brakesReleaseTime);
    } else {
        steering = steerInput;
        throttle = wantedThrottle;
        brake = brakeInput;
    }
}

void CarController::LimitThrottle() {
    if (drivetrain->revLimiterTriggered) {
        throttle = 0;
    } else if (drivetrain->revLimiterReleased && !ShiftingAutomatically()) {
        // Not during a shift, which waits for a closed throttle and would never get one.
        throttle = throttleInput;
    } else if (throttle <= drivetrain->idlethrottle) {
        // This is the floor for a released throttle, which SmoothPedal lets fall below 0.
        throttle = drivetrain->idlethrottle;
    } else {
        throttle = std::min(throttle, drivetrain->ratio > 0 ? maxThrottle : maxThrottleInReverse);
    }
}

void CarController::DriveCar() {
    // While ABS governs, the wheels keep the brake that PreventLocking gave them; writing the
    // common value here would press a released wheel again.
    const bool absGoverns = ABS && veloKmh > ABSMinVelocity && brakeInput > 0;
    for (const Ref<Wheel>& wheel : axles->allWheels) {
        if (!absGoverns) wheel->brake = brake;
        wheel->handbrake = handbrakeInput;
        wheel->steering = steering;
        wheel->deltaSteering = deltaSteering;
    }

    drivetrain->throttle = throttle;
    drivetrain->startEngine = start_engine || startEngineInput;
    // A fully pressed pedal, 1, gives position 0, which is an open clutch. With an automatic
    // clutch and an untouched pedal nothing is written, so the drivetrain keeps its own position.
    if (clutchInput != 0 || !drivetrain->autoClutch) drivetrain->clutch.SetClutchPosition(1 - clutchInput);
}

COMPONENT(CarController) {
    FIELDS(smoothInput, throttleTime, throttleReleaseTime, brakesTime, brakesReleaseTime, steerTime, steerReleaseTime,
           veloSteerTime, veloSteerReleaseTime, steerCorrectionFactor, maxThrottleInReverse, debug_steering, onDyno,
           netshadow, online);
    FIELDS(steerAssistance, SteerAssistanceMinVelocity, TCS, TCSThreshold, externalTCSThreshold, TCSMinVelocity, ABS,
           ABSThreshold, ABSMinVelocity, ESP, ESPStrength, ESPMinVelocity);
    FIELDS(throttleInput, brakeInput, steerInput, handbrakeInput, clutchInput, startEngineInput, start_engine, accelKey,
           brakeKey, reverse, throttle, brake, steering, maxSteer, maxThrottle, TCSTriggered, ESPTriggered,
           ABSTriggered, velo, veloKmh);
}

}  // namespace marvek
