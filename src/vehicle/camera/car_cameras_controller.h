#pragma once

#include "engine/physics/collider.h"
#include "vehicle/camera/car_cameras.h"

namespace marvek {

/// Steps the `CarCameras` beside it through its presets with the key C.
class CarCamerasController : public Component {
public:
    /// The key passes over the last.
    enum Preset { kChase, kDriver, kFarChase, kFirstMount, kSecondMount, kSide, kOrbit, kMap };

    float externalSizex = 0;  ///< added to the car's size, m
    float externalSizey = 0;
    float externalSizez = 0;
    int i = kChase;  ///< the preset that the key last chose

    void OnCreate() override { carCameras_ = Get<CarCameras>(); }
    void OnFrame() override;

    /// With `setTarget`, `target` is from now on the car that is followed.
    void SetCamera(int preset, Ref<Object> target, bool setTarget);

    /// The longest side of all the colliders' sizes added up, without wheels and tanks, m.
    float FindMaxBoundingSize(const std::vector<Ref<Collider>>& colliders) const;

private:
    void Chase(float distance, float aimDrop, float yaw, float heightDamping);
    void Mount(std::string_view name);
    void Orbit();
    void Centre(CarCameras::Cameras mode);

    Ref<CarCameras> carCameras_;
};

}  // namespace marvek
