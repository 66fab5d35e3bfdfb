#pragma once

#include "engine/physics/rigidbody.h"
#include "vehicle/simulation/drivetrain.h"
#include "world/water/water_areas.h"

/// What happens to things that get into water.
namespace marvek {

/// On a car's "Intake": under water it drowns the engine.
class QorIntake : public Component {
public:
    void OnCreate() override { dt = Owner().GetInParents<Drivetrain>(); }
    void OnFrame() override;

private:
    Ref<Drivetrain> dt;
    WaterRound round_;
};

/// On the object "Cam": under water the view turns to murk.
class QorWaterCamera : public Component {
public:
    bool CamInWater = false;
    Color waterColor;  ///< of the water that it was last found in
    float fog_density = 0;
    Color CamBackColor;

    void Init();
    void SwitchWater(bool InWater);

    void OnCreate() override { Init(); }
    void OnFrame() override;
    void OnDisable() override { SwitchWater(false); }

private:
    WaterRound round_;
};

/// Slows a body in water, when it is told that it is.
class QorWaterBody : public Component {
public:
    Ref<Rigidbody> rb;
    float dragForce = 0;
    bool BodyInWater = false;

    void SwitchWater(bool InWater);
};

/// A box of water along the world's axes.
class WaterBounds : public Component {
public:
    bool CanRestoreCar = false;
    Vec3 center;
    Vec3 size;

    void Setup(const Vec3& newCenter, const Vec3& newSize);
    bool Contain(const Vec3& point) const { return glm::all(glm::lessThan(glm::abs(point - center), size / 2.0f)); }
};

}  // namespace marvek
