/*
 * Puts wheel sets on a car and moves its wheels by the stored stance. A name from the store or a
 * caller gives way to the car's own set when it is unknown; a copy of the set then fits the front
 * axle, and the same copy or one of a second set fits the rear. Only InstallWheels writes to the
 * store, and not for a remote car. The stance is applied as a difference, so the last offsets have
 * to match what the wheels were really moved by.
 */
#include "engine/assets/template.h"
#include "engine/core/text.h"
#include "engine/store/stored_range.h"
#include "garage/upgrades/roles.h"
#include "garage/upgrades/upgradable.h"
#include "garage/upgrades/upgrade_wheels.h"
#include "vehicle/car_description.h"
#include "vehicle/simulation/axles.h"

namespace marvek {
namespace {

constexpr float kMetresPerStoredUnit = 0.01f;
constexpr float kFarthestSetting = 20;             // stored units; well beyond the ends of the sliders
constexpr std::string_view kFlyingCar = "Vovova";  // keeps the wheels of its own model

/// The name may come from the store or from a peer.
bool IsWheelSet(std::string_view name) {
    // A name of one character or none is turned down before anything is loaded.
    const Asset<Template> set = CharCount(name) > 1 ? TryLoad<Template>(WheelSetPath(name)) : nullptr;
    return set && set->Root().Get<UpgradeWheels>();
}

float FiniteOr(float value, float otherwise) {
    return std::isfinite(value) ? value : otherwise;
}

}  // namespace

void Upgradable::InstallWheels(std::string_view name, bool spacers, bool remotely) {
    const std::string fitted = FitWheels(name, spacers);
    if (remotely) return;
    installed_wheel_name = fitted;
    // What went on is stored, not what was asked for, so an unknown name never gets into the
    // store. The 1 is what HasWheels looks for.
    ProtectedStore().SetString(Key("wheels"), fitted);
    ProtectedStore().SetInt(Key(fitted), 1);
}

std::string Upgradable::FitWheels(std::string_view wanted, bool spacers) {
    LogInfo("<color=#ff00ff>InstallWheels</color>{}", wanted);
    const std::string name(IsWheelSet(wanted) ? wanted : Car().Get<QorCarDescription>()->default_wheels);

    std::string model = name;
    Ref<UpgradeWheels> set = Instantiate(WheelSetPath(model), Owner())->Get<UpgradeWheels>();
    set->SetWheels(model, spacers, UpgradeWheels::WheelUpgradeAxle::frontAxle);
    // SetWheels has already given this copy up for destruction, but it lasts until the frame ends,
    // so it can still be read here and can fit the rear axle below.
    if (set->has_2_part) {
        LogInfo("set wheel part 2");
        model += "_2";
        set = Instantiate(WheelSetPath(model), Owner())->Get<UpgradeWheels>();
    }
    set->SetWheels(model, spacers, UpgradeWheels::WheelUpgradeAxle::rearAxle);
    wheelsInstalled = true;
    return name;
}

void Upgradable::LoadWheels() {
    const QorCarDescription& description = *Car().Get<QorCarDescription>();
    if (description.car_name == kFlyingCar) return;
    const std::string name = ProtectedStore().GetString(Key("wheels"), description.default_wheels);
    LogInfo(" LoadWheels - wheels_str={}", name);
    if (!wheelsInstalled) InstallWheels(name, useSpacers, false);
}

void Upgradable::LoadWheelsDefault() {
    // Not stored: a factory's car is only lent, and the player's own keeps the set that it has.
    if (!wheelsInstalled) installed_wheel_name = FitWheels(Car().Get<QorCarDescription>()->default_wheels, useSpacers);
}

bool Upgradable::HasWheels(std::string_view name) const {
    return ProtectedStore().GetInt(Key(name)) == 1;
}

bool Upgradable::WheelsInstalled(std::string_view name) const {
    return ProtectedStore().GetString(Key("wheels"), default_wheels) == name;
}

void Upgradable::LoadCarSettings() {
    const std::string& car = Car().Get<QorCarDescription>()->car_name;
    const auto stored = [&](const char* suffix) {
        return GetFloatWithin(ProtectedStore(), car + suffix, -kFarthestSetting, kFarthestSetting) *
               kMetresPerStoredUnit;
    };
    // A stored 5 becomes 0.05 m, and the limits of 20 either way become 0.2 m.
    et = stored("_et");
    front_sh = stored("_front_sh");
    rear_sh = stored("_rear_sh");

    if (const auto publisher = Car().Get<TuningPublisher>(); publisher && online) {
        publisher->PublishStance(et, front_sh, rear_sh);
    }
    ApplySettings(et, front_sh, rear_sh);
}

void Upgradable::ApplySettings(float newEt, float newFront, float newRear) {
    // A NaN let through would stay in the position and in the last offset, and no later difference
    // could take it out again.
    newEt = FiniteOr(newEt, last_et);
    newFront = FiniteOr(newFront, last_front_sh);
    newRear = FiniteOr(newRear, last_rear_sh);

    for (const Ref<Wheel>& wheel : Car().Get<Axles>()->allWheels) {
        Object& anchor = wheel->Owner();
        Vec3 place = anchor.LocalPosition();
        // Only the stance is swapped, so a spacer's share of x is kept. From 0.02 to 0.05 a wheel
        // at 0.80 goes to 0.78 and then 0.83, and one at -0.80 ends at -0.83.
        place.x -= Sign(place.x) * last_et;
        place.x += Sign(place.x) * newEt;
        // The sign is reversed because a wheel that sits lower on the body holds that end higher:
        // from 0 to 0.03 the anchor goes down by 0.03.
        place.y += IsFrontWheel(anchor) ? last_front_sh - newFront : last_rear_sh - newRear;
        anchor.SetLocalPosition(place);
    }
    last_et = newEt;
    last_front_sh = newFront;
    last_rear_sh = newRear;
}

}  // namespace marvek
