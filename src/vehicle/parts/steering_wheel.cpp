/*
 * Turns the wheel model towards the steering input each frame, covering only part of the remaining
 * angle so that it moves smoothly. Nothing moves until FollowController has supplied `ax`.
 */
#include "vehicle/parts/steering_wheel.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"

namespace marvek {

void SteeringWheel::OnStart() {
    const Vec3 angles = Owner().LocalEulerAngles();
    v = turnedTo_ = SignedAngle(rotateAroundY ? angles.y : angles.z);
}

void SteeringWheel::OnFrame() {
    if (!ax) return;
    const float target = ax->steering * maxSteeringAngle;
    rotateAroundY ? TurnAboutY(target) : TurnAboutZ(target);
    current_steering_angle = v;
}

void SteeringWheel::TurnAboutZ(float target) {
    constexpr float kShareEachFrame = 0.65f;
    // A tilted device trembles, so the wheel follows it slowly.
    v = Lerp(v, target, ax->steerMode == DriverControls::SteerMode::smHyro ? Time::Delta() : kShareEachFrame);
    const Vec3 angles = Owner().LocalEulerAngles();
    Owner().SetLocalEulerAngles({angles.x, angles.y, v});
}

void SteeringWheel::TurnAboutY(float target) {
    constexpr float kShareEachFrame = 0.95f;
    const Vec3 angles = Owner().LocalEulerAngles();
    // The angle read back may have lost whole turns, so only its difference from turnedTo_ is
    // used: with turnedTo_ at 400 and 40 read back, -360 folds to 0 and v is 400.
    v = turnedTo_ + SignedAngle(angles.y - turnedTo_);
    turnedTo_ = Lerp(v, target, kShareEachFrame);
    Owner().SetLocalEulerAngles({angles.x, turnedTo_, angles.z});
}

COMPONENT(SteeringWheel) {
    FIELDS(maxSteeringAngle, rotateAroundY, v, current_steering_angle);
}

}  // namespace marvek
