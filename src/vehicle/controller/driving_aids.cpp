/*
 * Works out in each physics step how far the driving aids override the driver. Steering assistance
 * rewrites the steering, traction and stability control lower maxThrottle, and ABS sets the brake
 * wheel by wheel. ApplyAids first resets the throttle limit and the flags, so a cut lasts one step
 * unless its aid acts again.
 */
#include "engine/core/clock.h"
#include "vehicle/controller/car_controller.h"

namespace marvek {

void CarController::ApplyAids() {
    maxThrottle = 1;
    TCSTriggered = ESPTriggered = ABSTriggered = false;

    const bool forwards = drivetrain->ratio > 0;
    if (steerAssistance && forwards && veloKmh > SteerAssistanceMinVelocity) {
        AssistSteering();
    } else {
        steerTimer = 0;
        maxSteer = 1;
    }
    if (!drivetrain->OnGround()) return;

    const bool pulling = drivetrain->clutch.GetClutchPosition() >= 0.9f && throttle > drivetrain->idlethrottle;
    // Traction control assigns maxThrottle outright while stability control subtracts from it, so
    // this order keeps both cuts.
    if (TCS && forwards && pulling && veloKmh > TCSMinVelocity) ControlTraction();
    if (ESP && forwards && veloKmh > ESPMinVelocity) ControlStability();
    if (ABS && brake > 0 && veloKmh > ABSMinVelocity) PreventLocking();
}

/// Takes away the steering that the tyres could not follow, and steers into a slide.
void CarController::AssistSteering() {
    float slip = 0;
    for (const Ref<Wheel>& wheel : axles->allWheels) slip += wheel->lateralSlip;
    slip /= static_cast<float>(axles->allWheels.size());

    maxSteer = Clamp(1 - std::abs(slip), -1, 1);
    if (steerTimer <= 1) {  // fades in over a second
        steerTimer += kPhysicsStep;
        maxSteer = LerpUnclamped(1, maxSteer, steerTimer);
    }

    constexpr float kDamping = 40 * kStepScalar;  // 1/s
    // An average slip of 0.3 limits the steering to 0.7 either way. Once faded in, a slip of 1.4
    // makes maxSteer -0.4 and the steering 0.5 * -0.4 = -0.2, against the sign of the slip.
    const float allowed = maxSteer > 0 ? Clamp(steering, -maxSteer, maxSteer) : (slip < 0 ? -0.5f : 0.5f) * maxSteer;
    oldSteering = steering;
    steeringVelo = allowed - oldSteering;
    steering = allowed - kPhysicsStep * kDamping * steeringVelo;
}

void CarController::ControlTraction() {
    float worst = 0;
    for (const Ref<Wheel>& wheel : drivetrain->poweredWheels) {
        worst = std::max({worst, wheel->longitudinalSlip, std::abs(wheel->lateralSlip)});
    }

    // With both thresholds at 0, a worst slip of 1.5 allows half throttle, and one of 2 or more
    // allows none.
    const float allowed = 2 - (worst - TCSThreshold - externalTCSThreshold);
    TCSTriggered = allowed <= 0.9f;
    if (TCSTriggered) maxThrottle = std::max(allowed, 0.0f);
}

void CarController::ControlStability() {
    constexpr float kHarmlessSideslip = 0.1f;  // radians
    const Vec3 up = Owner().Up();
    const Vec3 velocity = ProjectOnPlane(body->Velocity(), up);
    if (Length(velocity) < 1) return;

    const float sideslip = std::asin(Clamp(Dot(Cross(Owner().Forward(), Normalized(velocity)), up), -1, 1));
    if (std::abs(sideslip) <= kHarmlessSideslip) return;

    ESPTriggered = true;
    const float correction = std::abs(sideslip) * ESPStrength;
    const Ref<Wheel> outer = sideslip < 0 ? axles->frontAxle.leftWheel : axles->frontAxle.rightWheel;
    if (outer) outer->brake = Clamp01(outer->brake + correction);
    // At 0.2 radians and a strength of 2 the correction is 0.4, which takes a limit of 1 down to
    // 0.6.
    maxThrottle = std::max(maxThrottle - correction, drivetrain->idlethrottle);
}

void CarController::PreventLocking() {
    for (const Ref<Wheel>& wheel : axles->allWheels) {
        // With a threshold of 0, a slip of -1 or beyond frees the wheel for this step, and the
        // next step decides afresh.
        ABSTriggered = -wheel->longitudinalSlip >= ABSThreshold + 1;
        wheel->brake = ABSTriggered ? 0 : brake;
    }
}

}  // namespace marvek
