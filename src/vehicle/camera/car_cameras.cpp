/*
 * Moves its owner after the car in one of four ways, chosen by `mycamera` on each late frame.
 * Physics steps turn the change in the car's velocity into a sway and a nod, which the fixed view
 * alone applies, and only when damped. Velocity comes from `mtarget` and the pose to follow from
 * `target`, so the second may be a mount on the first. The orbit and the fixed view share the
 * mouse angles `x` and `y`.
 */
#include "vehicle/camera/car_cameras.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr float kZoomPerScroll = 5;  // m

constexpr float kSwayPerAcceleration = 5 * Square(kPhysicsStep);  // m for each m/s²
constexpr Vec3 kLargestSway{0.01f, 0.1f, 0.2f};                   // m
constexpr float kNodPerSway = 20;                                 // degrees a metre
constexpr float kLargestNod = 5;                                  // degrees

}  // namespace

float CarCameras::ClampAngle(float angle, float min, float max) {
    // With limits of -20 and 80, 365 becomes 5, while 800 becomes 440 and ends at 80.
    if (std::abs(angle) > 360) angle -= 360 * Sign(angle);
    return Clamp(angle, min, max);
}

void CarCameras::OnPhysicsStep() {
    const Ref<Rigidbody> body = mtarget ? mtarget->Get<Rigidbody>() : Ref<Rigidbody>();
    if (!body) return;

    // Kept up in every view, or the first step of a swaying one would take all of the car's speed for a jolt.
    const Vec3 oldVelocity = std::exchange(velocity_, mtarget->DirectionToLocal(body->Velocity()));
    if (!dampFixedCamera) return;

    Vec3 accel = (velocity_ - oldVelocity) / kPhysicsStep;
    // In a steady bend the velocity along the car's own axes hardly changes, so the sideways pull
    // has to be added separately.
    if (const Ref<CarDynamics> dynamics = body->Get<CarDynamics>()) accel.x += dynamics->GetCentrifugalAccel();
    deltaMovement = glm::clamp(accel * kSwayPerAcceleration, -kLargestSway, kLargestSway);
    // A sway of 0.05 up and 0.1 forward gives 20 * (0.05 - 0.1) = -1 degree.
    deltaPitchAngle = Clamp(kNodPerSway * (deltaMovement.y - deltaMovement.z), -kLargestNod, kLargestNod);
}

void CarCameras::OnLateFrame() {
    if (!target) return;
    switch (mycamera) {
        case Cameras::SmoothLookAt:
            return Chase();
        case Cameras::MouseOrbit:
            return Orbit();
        case Cameras::FixedTo:
            return Ride();
        case Cameras::Map:
            return LookDown();
    }
}

void CarCameras::Chase() {
    const Vec3 car = target->Position();
    const float wantedYaw = target->EulerAngles().y + yawAngle;
    const float yaw = LerpAngle(Owner().EulerAngles().y, wantedYaw, rotationDamping * Time::Delta());

    // Yaw alone turns this offset, so it is level; the next line then replaces the height with one
    // that lags behind.
    Vec3 position = car - Euler(0, yaw, 0) * kForward * distance;
    position.y = Lerp(Owner().Position().y, car.y + height, heightDamping * Time::Delta());
    Owner().SetPosition(position);
    // With the default 2.5 and -2.5 the sum is 0, and the camera aims at the car's origin.
    Owner().LookAt(car + kUp * (height + pitchAngle));
}

void CarCameras::Orbit() {
    ReadMouse();
    distance = Clamp(distance - Input::Get().Axis("Mouse ScrollWheel") * kZoomPerScroll, distanceMin, distanceMax);
    const Quat rotation = Slerp(Owner().Rotation(), Euler(y, x, 0), Time::Delta() * mouseDamping);
    // The position follows from the smoothed rotation, which keeps the target in the middle of the
    // view while the camera catches up.
    Owner().SetPose(target->Position() - rotation * kForward * distance, rotation);
}

void CarCameras::Ride() {
    if (mouseOrbitFixedCamera) {
        ReadMouse();
    } else {
        x = y = 0;
    }

    const Vec3 angles = target->EulerAngles() + Vec3(pitchAngle, yawAngle, 0);
    Vec3 mount = target->Position() + kUp * height;
    Quat rotation = Euler(angles);
    if (dampFixedCamera) {
        // It eases in during the game's first second, and is rigid from then on.
        rotation = Slerp(Owner().Rotation(), Euler(angles + Vec3(y + deltaPitchAngle, x, 0)), Time::Now());
        mount -= target->DirectionToWorld(deltaMovement);
    }
    Owner().SetPose(mount - rotation * kForward * distance, rotation);
}

void CarCameras::LookDown() {
    const Vec3 car = target->Position();
    const Vec3 angles = Owner().EulerAngles();
    // Height and tilt are read back from the owner, so they stay as they were before this view
    // began.
    Owner().SetPose({car.x, Owner().Position().y, car.z}, Euler(angles.x, target->EulerAngles().y, angles.z));
}

void CarCameras::ReadMouse() {
    x += Input::Get().Axis("Mouse X") * xSpeed;
    y = ClampAngle(y - Input::Get().Axis("Mouse Y") * ySpeed, yMinLimit, yMaxLimit);
}

COMPONENT(CarCameras) {
    FIELDS(mycamera, target, mtarget, distance, height, yawAngle, pitchAngle, rotationDamping, heightDamping,
           dampFixedCamera, mouseOrbitFixedCamera, driverView);
    FIELDS(xSpeed, ySpeed, yMinLimit, yMaxLimit, distanceMin, distanceMax, mouseDamping, x, y);
}

}  // namespace marvek
