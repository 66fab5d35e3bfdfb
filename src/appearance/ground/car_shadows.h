#pragma once

#include "appearance/ground/ground_quad.h"

namespace marvek {

/// The dark patch right under a car. It leaves the car's tree when it starts, and goes when the car does.
class CarShadow : public GroundQuad {
public:
    Vec3 localPos;  ///< where it was placed on the car
    Vec3 last_normal_to_grnd = kUp;

    void OnStart() override;
    void OnFrame() override;
};

/// The shadow that the scene's "Sunlight" throws beside a car. Without that object it does not show.
class CarSunShadow : public GroundQuad {
public:
    Ref<Object> sun;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace marvek
