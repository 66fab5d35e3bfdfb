/*
 * Flies a car by setting its position and angles directly on each frame. The ground probe and the
 * smoothed throttle come first, because the height, speed and pitch that follow are computed from
 * them. The drivetrain supplies throttle and gear, while its revs are overwritten with a constant.
 * In an online room a last step chooses which look of the car is shown.
 */
#include "vehicle/flying/vovova_fly.h"

#include "engine/core/clock.h"
#include "engine/physics/raycast.h"
#include "engine/scene/describe.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr float kProbeLift = 0.5f;   // m
constexpr float kProbeLength = 100;  // m

constexpr float kPowerRate = 0.5f;  // 1/s
constexpr float kClimbRate = 0.3f;  // 1/s
constexpr float kHumRpm = 1000;

constexpr float kRestHeight = 0.3f;  // m
constexpr float kBobHeight = 0.3f;   // m

// At full power.
constexpr float kLift = 10;           // m
constexpr float kSpeedPerRatio = 50;  // m/s
constexpr float kPitch = 20;          // degrees; the nose dips, as a helicopter's does

constexpr float kYawRate = 30;  // degrees a second

/// -1..1. The steering buttons, unlike the wheel and the tilt, do not write `si`.
float Steering(const AxisCarController& driver) {
    return driver.steerMode == AxisCarController::SteerMode::smButtons ? driver.si_right - driver.si_left : driver.si;
}

void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void VovovaFly::OnStart() {
    controller_ = Get<AxisCarController>();
    drivetrain_ = Get<Drivetrain>();
    layerMask_ = ~MaskOf(Owner().Layer(), Layer::kNoIteraction);
}

void VovovaFly::OnFrame() {
    ProbeGround();
    // Closes a share of the gap on each frame: at 0.02 s a step covers 1% of it, so power lags
    // behind the pedal both ways.
    power = Lerp(power, std::min(drivetrain_->throttle, 1.0f), Time::Delta() * kPowerRate);
    drivetrain_->rpm = kHumRpm;
    Fly(Time::Delta());
    Turn(Time::Delta());
    if (U5::IsOnline()) ShowRemoteLook();
}

void VovovaFly::ProbeGround() {
    const auto hit = Raycast({Owner().Position() + kUp * kProbeLift, -kUp}, kProbeLength, layerMask_, Triggers::Ignore);
    hasGround = hit.has_value();
    // A miss keeps the last point, from which `delta` goes on measuring.
    if (hit) ground = hit->point;
}

void VovovaFly::Fly(float seconds) {
    // Bobs between 0 and 0.6 m without power, and between 10 and 10.6 m at full power.
    height = power * kLift + kRestHeight + kBobHeight * std::sin(Time::Now());
    Vec3 position = Owner().Position();
    // With no ground below, the car keeps its altitude and still moves forward.
    if (hasGround) position = Lerp(position, ground + kUp * height, seconds * kClimbRate);

    direction = ProjectOnPlane(Owner().Forward(), kUp);
    const float speed = kSpeedPerRatio * At(drivetrain_->gearRatios, drivetrain_->gear) * power;
    Owner().SetPosition(position + direction * (speed * seconds));
}

void VovovaFly::Turn(float seconds) {
    const Vec3 angles = Owner().LocalEulerAngles();
    const float pitch = Lerp(SignedAngle(angles.x), power * kPitch, seconds);
    Owner().SetLocalEulerAngles({pitch, angles.y + Steering(*controller_) * kYawRate * seconds, 0});
}

void VovovaFly::ShowRemoteLook() {
    // The call that fetches the owner shows nothing yet; the look is settled on a later frame.
    if (!netPlayer_) {
        netPlayer_ = Get<CarOwner>();
        return;
    }
    if (!controller_->netshadow) return;

    const bool real = netPlayer_->PlayerId() == kTrueOwnerId;
    Show(exterior, real);
    Show(allNeon, real);
    for (const Ref<Object>& part : trueObjects) Show(part, real);
    Show(chicken, !real);
}

COMPONENT(VovovaFly) {
    FIELDS(exterior, allNeon, trueObjects, chicken, power, height, hasGround, ground, direction);
    type.Property("delta", &VovovaFly::delta);
}

}  // namespace marvek
