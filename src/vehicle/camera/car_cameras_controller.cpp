/*
 * Turns a preset number into settings on the `CarCameras` found in `OnCreate`, which does the
 * moving itself. A key press steps `i` and hands it to `SetCamera`, which clears the flags of the
 * last view, measures the car and lets one helper write the mode, distances and angles. The
 * mounted views look for their mount under `mtarget`, so that has to be set first.
 */
#include "vehicle/camera/car_cameras_controller.h"

#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "vehicle/simulation/fuel_tank.h"

namespace marvek {
namespace {

using Cameras = CarCameras::Cameras;

constexpr float kNearest = 4;        // m
constexpr float kOrbitDistance = 5;  // m
constexpr float kTurnDamping = 3;    // 1/s

}  // namespace

void CarCamerasController::OnFrame() {
    // The map ignores the key, so it is left only by a call from elsewhere.
    if (carCameras_->mycamera == Cameras::Map || !Input::Get().Key("C").pressed) return;
    // `SetCamera` does not write `i`, so after a direct call the key goes on from its own last
    // choice.
    i = i < kOrbit ? i + 1 : kChase;
    SetCamera(i, carCameras_->mtarget, false);
}

void CarCamerasController::SetCamera(int preset, Ref<Object> target, bool setTarget) {
    CarCameras& camera = *carCameras_;
    // Cleared ahead of the early return, so a null target or an unknown preset still ends the sway
    // and the mouse look.
    camera.dampFixedCamera = camera.mouseOrbitFixedCamera = camera.driverView = false;
    if (setTarget) camera.mtarget = target;
    if (!target || preset < kChase || preset > kMap) return;

    const bool mounted = preset == kDriver || preset == kFirstMount || preset == kSecondMount;
    // For a mounted preset `target` is left to `Mount`, which changes it only once a mount is
    // found.
    if (!mounted) camera.target = target;

    const float size = FindMaxBoundingSize(target->GetAllInChildren<Collider>());
    switch (preset) {
        case kChase:
            // A size of 4.5 gives a distance of 6.75, a height of 3.375 and a `pitchAngle` of
            // -2.25, so the camera aims 1.125 m above the car's origin.
            return Chase(std::max(1.5f * size, kNearest), 1 / 1.5f, 0, 100);
        case kFarChase:
            return Chase(2 * std::max(size, kNearest), 1 / 2.5f, 0, 100);
        case kSide:
            return Chase(std::max(size, kNearest), 1, 90, 50);
        case kFirstMount:
            return Mount("Fixed_Camera_1");
        case kSecondMount:
            return Mount("Fixed_Camera_2");
        case kOrbit:
            return Orbit();
        case kMap:
            return Centre(Cameras::Map);
        case kDriver:
            camera.x = camera.y = 0;
            camera.dampFixedCamera = camera.mouseOrbitFixedCamera = camera.driverView = true;
            return Mount("Fixed_Camera_Driver_View");
    }
}

/// `aimDrop` is how far below itself the camera aims, as a share of its height.
void CarCamerasController::Chase(float distance, float aimDrop, float yaw, float heightDamping) {
    CarCameras& camera = *carCameras_;
    camera.mycamera = Cameras::SmoothLookAt;
    camera.rotationDamping = kTurnDamping;
    camera.heightDamping = heightDamping;
    camera.distance = distance;
    camera.height = distance / 2;
    camera.yawAngle = yaw;
    camera.pitchAngle = -aimDrop * camera.height;
}

/// On a car without that mount the camera keeps its target.
void CarCamerasController::Mount(std::string_view name) {
    Centre(Cameras::FixedTo);
    if (!carCameras_->mtarget) return;
    for (const Ref<Object>& child : carCameras_->mtarget->Children()) {
        // The search does not stop at a match, so the last matching child wins.
        if (child->Tag() == name || child->Name() == name) carCameras_->target = child;
    }
}

void CarCamerasController::Orbit() {
    CarCameras& camera = *carCameras_;
    camera.mycamera = Cameras::MouseOrbit;
    // A mounted view or the map leaves the distance at 0, which the default limits reject; a chase
    // distance within them is kept.
    if (camera.distance < camera.distanceMin || camera.distance > camera.distanceMax) camera.distance = kOrbitDistance;
    camera.x = Owner().EulerAngles().y;
    // A pitch of 350 has to become -10 here, or the clamp in `CarCameras` would throw it to the
    // upper limit.
    camera.y = SignedAngle(Owner().EulerAngles().x);
}

void CarCamerasController::Centre(Cameras mode) {
    CarCameras& camera = *carCameras_;
    camera.mycamera = mode;
    camera.distance = camera.height = camera.yawAngle = camera.pitchAngle = 0;
}

float CarCamerasController::FindMaxBoundingSize(const std::vector<Ref<Collider>>& colliders) const {
    Vec3 size(externalSizex, externalSizey, externalSizez);
    for (const Ref<Collider>& collider : colliders) {
        if (collider->Owner().Layer() == Layer::kWheel || collider->Get<FuelTank>()) continue;
        // Sizes add up even where colliders overlap: lengths of 3 and 1.5 count as 4.5.
        size += collider->WorldBounds().Size();
    }
    return std::max({size.x, size.y, size.z});
}

COMPONENT(CarCamerasController) {
    FIELDS(externalSizex, externalSizey, externalSizez, i);
    METHODS(SetCamera);
}

}  // namespace marvek
