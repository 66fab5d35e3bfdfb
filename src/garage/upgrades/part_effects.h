#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "vehicle/simulation/wheel_settings.h"

namespace marvek {

class AxisCarController;
class Axles;
class DashBoard;

/// The car as it left the factory, for the parts that have to put something back.
struct StockValues {
    CornerSettings frontSuspension, rearSuspension;
    Vec3 IntakeLocalPos;
    float light_near_intensity = 0, light_far_intensity = 0;
    Color light_near_color, light_far_color;

    // For inspection
    float start_tacho_angle = 0, start_tacho_k = 0;
    Ref<Object> start_tacho_needle;
    float wheel_radius = 0, wheel_rim_radius = 0, wheel_width = 0, wheel_mass = 0;
    Tires start_tiresFront{}, start_tiresRear{};
    float defForwardGripFactor = 0, defSidewaysGripFactor = 0;
};

/// What oversize wheels have done to an axle, m.
struct WheelClearance {
    float lift = 0;    ///< added to its travel
    float spacer = 0;  ///< each wheel stands this much further out
};

/// The half of `Upgradable` that changes the car. Each installer applies one effect of `part`, or with `setup` false
/// undoes it. They may run before the component has started, so they look the car's components up when called.
class PartEffects : public Component, public StockValues {
public:
    Ref<AxisCarController> ac;
    Ref<Axles> ax;
    Ref<DashBoard> ds;
    bool installed_led_controller = false;
    int led_controller_mode = 0;
    WheelClearance frontClearance, rearClearance;

    Object& Car() const { return *Owner().Parent(); }

    /// All the effects of a part, in their fixed orders.
    void InstallUpgradeReal(Object& part);
    void UninstallUpgradeReal(Object& part);

    void SetVariables();
    void SetDashboard();
    void RememberStartWheelParams();
    void RememberSuspensionParams();
    void RememberIntakePos();
    void RememberLightParameters();

    /// Asks the garage, if that is where the car stands, to show its figures anew.
    void UpdateGarageCarInfo();

    // effects/engine_effects

    static bool HasUpgradeEngine(const Object& part);
    static bool HasNewPerfomance(const Object& part);
    static bool HasLpack(const Object& part);
    static bool HasLPack(const Object& part) { return HasLpack(part); }
    static bool HasUpgradeNozzles(const Object& part);
    static bool HasUpgradeECU(const Object& part);
    static bool HasTurbo(const Object& part);
    void InstallUpgradeEngine(Object& part, bool setup);
    void InstallPerfomance(Object& part, bool setup);
    void InstallLPack(Object& part, bool setup);
    void InstallUpgradeNozzles(Object& part, bool setup);
    void InstallECU(Object& part, bool setup);
    void InstallTurbo(Object& part, bool setup);
    void InstallMuffler(Object& part, bool setup);
    void InstallSnorkel(Object& part, bool setup);
    void SetTurbo(bool on);
    void SetDrossels(bool on);

    // effects/chassis_effects

    static bool HasUpgradeGearbox(const Object& part);
    static bool HasAero(const Object& part);
    static bool HasSuspension(const Object& part);
    static bool HasWeightUpgrade(const Object& part);
    void InstallShifter(Object& part, bool setup);
    void InstallShortGear(Object& part, bool setup);
    void InstallGearbox(Object& part, bool setup);
    void InstallAero(Object& part, bool setup);
    void InstallSuspension(Object& part, bool setup);
    void InstallWeightUpgrade(Object& part, bool setup);

    // effects/look_effects

    static bool HasVisibleParts(const Object& part);
    static bool HasUpgradeMaterials(const Object& part);
    static bool HasCarbon(const Object& part);
    static bool HasAntiChrome(const Object& part);
    static bool HasUpgradePartColor(const Object& part);
    static bool HasUpgradeDecal(const Object& part);
    static bool HasLEDController(const Object& part);
    void InstallVisibleParts(Object& part, bool setup);
    void InstallUpgradeMaterials(Object& part, bool setup);
    void InstallCarbon(Object& part, bool setup);
    void InstallUpgradePartColor(Object& part, bool setup);
    void InstallUpgradeDecal(Object& part, bool setup);
    void InstallLEDConroller(Object& part, bool setup);
    void InstallXenon(Object& part, bool setup);

    // effects/gauge_effects

    static bool HasSwitchDash(const Object& part);
    static bool HasTacho(const Object& part);
    void InstallSwitchDash(Object& part, bool setup);
    void InstallTacho(Object& part, bool setup);
    void InstallBoostGauge(Object& part, bool setup);
};

/// The root of the car to which a part belongs.
inline Object& CarOfPart(const Object& part) {
    return *part.Parent()->Parent();
}

/// Applies a factor, or takes it back.
inline void ScaleBy(float& value, float factor, bool setup) {
    value = setup ? value * factor : value / factor;
}

/// Wheels are told apart by name, which holds before their axles have sorted them too.
inline bool IsFrontWheel(const Object& wheel) {
    return wheel.Name().find("WheelF") != std::string::npos;
}

}  // namespace marvek
