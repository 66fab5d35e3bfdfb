#pragma once

#include "engine/scene/component.h"
#include "vehicle/simulation/tire_parameters.h"

namespace marvek {

class Upgradable;
class Wheel;
struct Axle;
struct WheelClearance;

/// The arches take a wheel this much larger than the car's own.
inline constexpr float kArchRoom = 1.05f;

inline std::string WheelSetPath(std::string_view name) {
    return "Wheels/" + std::string(name);
}

/// On the root of a wheel set. A copy under a car's "Upgradable" fits the set to an axle and is gone with the frame;
/// the copies on the wheels are only models.
class UpgradeWheels : public Component {
public:
    enum class WheelUpgradeAxle { frontAxle, rearAxle };

    float forwardGripFactor = 1;
    float sidewaysGripFactor = 1;
    Tires tiresFront{}, tiresRear{};
    float radius = 0;      ///< of the model as it is, m
    float min_radius = 0;  ///< it is scaled to the car's own wheels within these
    float max_radius = 0;
    float rim_radius = 0;
    float wheel_width = 0;
    float wheel_mass = 0;
    bool hide_calipers = false;
    bool has_2_part = false;  ///< the rear wheels are the set NAME_2

    float current_radius = 0;  ///< of the last wheel that it fitted

    /// Any further axles go with the rear one.
    void SetWheels(std::string_view modelName, bool useSpacers, WheelUpgradeAxle which);

    /// Gives the travel that the wheel needs beyond the car's own.
    float LoadWheelModel(Wheel& wheel, std::string_view modelName, bool useSpacers);

    /// Lifts the car until a wheel of `set` would clear the ground.
    void UpdateHeight(const Wheel& wheel, const UpgradeWheels& set);
    void SetWheelParams(Wheel& wheel) const;

    Ref<Upgradable> u() const;

    /// `dy` above the ground under `point`; `point` itself when there is none.
    Vec3 PointOnGroundDy(const Vec3& point, float dy, Vec3& normal) const;

private:
    Object& Car() const { return *Owner().Parent()->Parent(); }
    WheelClearance ClearanceNeeded(bool useSpacers) const;
    /// Gives the travel that its wheels need beyond the car's own, m.
    float FitAxle(Axle& axle, Tires tires, std::string_view modelName, bool useSpacers, const WheelClearance& before);
    static void GiveRoom(Axle& axle, float lift);
    void RegisterRenderers(const Wheel& wheel) const;
};

}  // namespace marvek
