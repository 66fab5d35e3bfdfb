/*
 * Decides which effects a part has and in which order they run, and records the stock state of the
 * car. Each effect pairs a test with an installer; installing walks one table with `setup` true,
 * removal walks the other with it false. The Remember methods have to run before any part changes
 * the car, and `SetVariables` before those of them that read `ac` or `ax`.
 */
#include "garage/upgrades/part_effects.h"

#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "garage/hub/garage.h"
#include "garage/upgrades/upgrade.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/axles.h"

namespace marvek {
namespace {

using Fx = PartEffects;

// One installer serves both directions. The tests are plain function pointers, so the lambdas
// below must stay without captures.
struct Effect {
    bool (*appliesTo)(const Object& part);
    void (PartEffects::*install)(Object& part, bool setup);
};

// The part must carry an `Upgrade` record, which is dereferenced unchecked.
bool IsOfKind(const Object& part, std::string_view kind) {
    return part.Get<Upgrade>()->kind == kind;
}

// These are chosen by the part's name or kind, and the rest by a component that it carries.
constexpr Effect kShifter{[](const Object& part) { return part.Name() == "shifter"; }, &Fx::InstallShifter};
constexpr Effect kShortGear{[](const Object& part) { return part.Name() == "shortgear"; }, &Fx::InstallShortGear};
constexpr Effect kMuffler{[](const Object& part) { return IsOfKind(part, "muffler"); }, &Fx::InstallMuffler};
constexpr Effect kXenon{[](const Object& part) { return IsOfKind(part, "xenon"); }, &Fx::InstallXenon};
constexpr Effect kBoostGauge{[](const Object& part) { return IsOfKind(part, "boost_gauge"); }, &Fx::InstallBoostGauge};
constexpr Effect kSnorkel{[](const Object& part) { return IsOfKind(part, "snorkel"); }, &Fx::InstallSnorkel};

// A part named "shortgear" has its own installer, so it is kept out of this one even if it carries
// the gearbox component as well.
constexpr Effect kGearbox{[](const Object& part) { return !kShortGear.appliesTo(part) && Fx::HasUpgradeGearbox(part); },
                          &Fx::InstallGearbox};
constexpr Effect kAero{Fx::HasAero, &Fx::InstallAero};
constexpr Effect kEngine{Fx::HasUpgradeEngine, &Fx::InstallUpgradeEngine};
constexpr Effect kPartColor{Fx::HasUpgradePartColor, &Fx::InstallUpgradePartColor};
constexpr Effect kInertia{Fx::HasLpack, &Fx::InstallLPack};
constexpr Effect kDashboard{Fx::HasSwitchDash, &Fx::InstallSwitchDash};
constexpr Effect kNozzles{Fx::HasUpgradeNozzles, &Fx::InstallUpgradeNozzles};
constexpr Effect kDecal{Fx::HasUpgradeDecal, &Fx::InstallUpgradeDecal};
constexpr Effect kPowerCurve{Fx::HasNewPerfomance, &Fx::InstallPerfomance};
constexpr Effect kEcu{Fx::HasUpgradeECU, &Fx::InstallECU};
constexpr Effect kMaterial{Fx::HasUpgradeMaterials, &Fx::InstallUpgradeMaterials};
constexpr Effect kVisible{Fx::HasVisibleParts, &Fx::InstallVisibleParts};
constexpr Effect kCarbon{Fx::HasCarbon, &Fx::InstallCarbon};
constexpr Effect kLed{Fx::HasLEDController, &Fx::InstallLEDConroller};
constexpr Effect kTacho{Fx::HasTacho, &Fx::InstallTacho};
constexpr Effect kSuspension{Fx::HasSuspension, &Fx::InstallSuspension};
constexpr Effect kTurbo{Fx::HasTurbo, &Fx::InstallTurbo};
constexpr Effect kWeight{Fx::HasWeightUpgrade, &Fx::InstallWeightUpgrade};

// A part that matches several effects gets them in this order. One with both aero and turbo
// components gets the aero first.
constexpr Effect kInstallOrder[] = {
    kShifter,   kShortGear, kMuffler,   kXenon,   kBoostGauge, kGearbox,    kAero,   kEngine,
    kPartColor, kInertia,   kDashboard, kNozzles, kDecal,      kPowerCurve, kEcu,    kMaterial,
    kVisible,   kCarbon,    kLed,       kTacho,   kSuspension, kTurbo,      kWeight, kSnorkel,
};

// This is not the install order reversed. The snorkel, last to go on, is seventh here, and visible
// parts are switched after carbon and LEDs instead of before them. A new effect needs a place in
// both tables.
constexpr Effect kRemovalOrder[] = {
    kShifter,  kShortGear, kMuffler, kXenon,   kBoostGauge, kGearbox,    kSnorkel, kAero,
    kEngine,   kPartColor, kInertia, kEcu,     kDashboard,  kDecal,      kNozzles, kPowerCurve,
    kMaterial, kCarbon,    kLed,     kVisible, kTacho,      kSuspension, kTurbo,   kWeight,
};

// Catches an effect that was added to one table and forgotten in the other. It compares lengths,
// now 24 each, and not contents.
static_assert(std::size(kInstallOrder) == std::size(kRemovalOrder));

}  // namespace

void PartEffects::InstallUpgradeReal(Object& part) {
    for (const Effect& effect : kInstallOrder) {
        if (effect.appliesTo(part)) (this->*effect.install)(part, true);
    }
}

// Tests the part afresh, with nothing remembered from the installation, so its name, kind and
// components must still be what they were then.
void PartEffects::UninstallUpgradeReal(Object& part) {
    for (const Effect& effect : kRemovalOrder) {
        if (effect.appliesTo(part)) (this->*effect.install)(part, false);
    }
}

// Caches what the Remember methods read. `RememberLightParameters` copes with an empty `ac`, but
// the wheel and suspension methods need a car that has `Axles`.
void PartEffects::SetVariables() {
    ac = Car().Get<AxisCarController>();
    ax = Car().Get<Axles>();
}

void PartEffects::UpdateGarageCarInfo() {
    // The hub is searched for in the garage scene alone; elsewhere the reference stays empty and
    // the call does nothing, as it does in the garage's online mode.
    const Ref<garage> hub = SceneName() == "garage" ? Find<garage>("garage") : Ref<garage>();
    if (!hub || hub->mode == GarageMode::OnlineGame) return;
    hub->needShowCarParams = true;
    hub->CheckLedInstalled();
}

// The first wheel stands for the others, and the front axle's grip for both axles. Only the tyres
// are kept per axle.
void PartEffects::RememberStartWheelParams() {
    const Wheel& first = *At(ax->allWheels, 0);
    wheel_radius = first.radius;
    wheel_rim_radius = first.rimRadius;
    wheel_width = first.width;
    wheel_mass = first.mass;
    start_tiresFront = ax->frontAxle.tires;
    start_tiresRear = ax->rearAxle.tires;
    defForwardGripFactor = ax->frontAxle.forwardGripFactor;
    defSidewaysGripFactor = ax->frontAxle.sidewaysGripFactor;
}

// These are copies by value, so that what a part later does to the axles does not reach them.
void PartEffects::RememberSuspensionParams() {
    frontSuspension = ax->frontAxle;
    rearSuspension = ax->rearAxle;
}

void PartEffects::RememberIntakePos() {
    // Without an "Intake" child the stored position stays as it was.
    if (const Ref<Object> intake = Car().FindChild("Intake")) IntakeLocalPos = intake->LocalPosition();
}

void PartEffects::RememberLightParameters() {
    // Both lamps are needed; if either is missing, none of the four light values is taken.
    if (!ac || !ac->Spotlight || !ac->SpotlightFar) return;
    const Light &low = *ac->Spotlight->Get<Light>(), &high = *ac->SpotlightFar->Get<Light>();
    light_near_intensity = low.intensity;
    light_near_color = low.color;
    light_far_intensity = high.intensity;
    light_far_color = high.color;
}

}  // namespace marvek
