/*
 * Keeps track of which parts are on a car and carries out each change to them. At the start it
 * records the stock values, then installs what the store lists, and in a room publishes the build.
 * `InstallUpgrade` and `UnistallUpgrade` do the bookkeeping and leave the change of the car to
 * `PartEffects`; the `installed` flag makes a repeated call harmless. With `remotely` true the
 * store is neither written nor asked to clear out parts of the same kind.
 */
#include "garage/upgrades/upgradable.h"

#include "common/car_roles.h"
#include "engine/core/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "garage/hub/garage.h"
#include "garage/upgrades/installed_parts.h"
#include "garage/upgrades/roles.h"
#include "shell/utilities/u5.h"
#include "vehicle/simulation/drivetrain.h"
#include "vehicle/sound/sound_controller.h"

namespace marvek {
namespace {

constexpr std::string_view kOwnedSuffix = "haspart";
constexpr float kVoiceOfDoubledPower = 0.3f;

// These names are the store items, completed by `Key`. Loading and resetting both go through this
// table, so a new result needs one row here.
constexpr std::pair<std::string_view, int Upgradable::*> kDynoResults[] = {
    {"DynoMaxPower", &Upgradable::DynoMaxPower},
    {"DynoMaxPowerRPM", &Upgradable::DynoMaxPowerRPM},
    {"DynoMaxTorque", &Upgradable::DynoMaxTorque},
    {"DynoMaxTorqueRPM", &Upgradable::DynoMaxTorqueRPM},
};

}  // namespace

// An empty car, or one without an "Upgradable" child, gives an empty reference.
Ref<Upgradable> Upgradable::Of(Ref<Object> car) {
    const Ref<Object> holder = car ? car->FindChild("Upgradable") : Ref<Object>();
    return holder ? holder->Get<Upgradable>() : Ref<Upgradable>();
}

void Upgradable::OnStart() {
    FactoryMode = ProtectedStore().GetBool("FactoryMode");
    useSpacers = U5::GetOption("useSpacers", 0);
    // Factory mode ends here, with the default wheels and before any stock values are taken.
    if (FactoryMode) return LoadWheelsDefault();

    // The online flag also stands while a car is shown in the garage, where no room has given it an owner.
    const Ref<CarOwner> owner = Car().Get<CarOwner>();
    online = U5::IsOnline() && owner;
    netshadow = online && !owner->IsLocalPlayer();
    const Ref<TuningPublisher> publisher = online ? Car().Get<TuningPublisher>() : Ref<TuningPublisher>();
    SetVariables();
    if (publisher) publisher->PublishSpacers(useSpacers);
    // Another player's car takes nothing from this player's store.
    if (netshadow) return;

    LogInfo("Upgradable: loading {}", Car().Name());
    // The stock values must be taken before `LoadUpgrades`, since the parts overwrite what is
    // being remembered.
    SetDashboard();
    RememberStartWheelParams();
    RememberSuspensionParams();
    RememberIntakePos();
    RememberLightParameters();
    LoadUpgrades();
    LoadCarSettings();

    // In a room even the player's own wheels come back through the network.
    if (!online) LoadWheels();
    if (!publisher) return;
    // Published after the parts are loaded, because `EncodeUpgrades` reads their `installed`
    // flags.
    const Ref<garage> hub = Find<garage>("garage");
    publisher->PublishBuild(U5::EncodeUpgrades(*this), hub ? hub->installed_wheels_string : "");
}

void Upgradable::LoadUpgrades() {
    if (FactoryMode) return;
    // Read before the loop, as installing parts may change `powa`.
    const float stockPower = powa;
    lang = PlainStore().GetString(kLanguageKey, "RU");
    list.clear();

    for (const Ref<Upgrade>& part : PartsUnder(Owner())) {
        // Three things let a part through: it comes with the car, the store has it as installed,
        // or it is named for debugging.
        if (!part->set_from_stock && !IsInstalled(part->Code()) && part->Code() != DebugUpgradeName) continue;
        // Since `remotely` is false, this also writes the part to the store, so one that comes
        // with the car becomes owned.
        InstallUpgrade(part->Owner(), false);
        ++ucount;
    }
    if (ucount == 0) list = U5::LangStr("full stock", "полный сток");

    for (const auto& [item, result] : kDynoResults) this->*result = ProtectedStore().GetInt(Key(item));
    if (const Ref<SoundController> sound = Car().Get<SoundController>()) {
        // From 200 to 300 this gives 100 * 0.3 / 200 = 0.15, and doubled power gives 0.3. A stock
        // power of 0 is caught to avoid dividing by it.
        sound->hi4volume = stockPower == 0 ? 0 : (powa - stockPower) * kVoiceOfDoubledPower / stockPower;
    }

    loaded = true;
    Car().Get<Drivetrain>()->SetMaxRPMFromPerfomance();
    UpdateGarageCarInfo();
}

void Upgradable::InstallUpgrade(Object& part, bool remotely) {
    const Ref<Upgrade> record = part.Get<Upgrade>();
    // Keeps effects that multiply a value from being applied twice.
    if (!record || record->installed) return;

    if (!remotely) {
        // The rival part comes off first, so that its effects are undone before the new ones are
        // applied. The part's own name is excluded, as the store may already list it.
        UninstallUpgradesKind(record->kind, part.Name());
        // Owning and having installed are separate records. Removal sets the second to 0 and
        // leaves this one, so the part can be put back.
        ProtectedStore().SetBool(Key(part.Name()).append(kOwnedSuffix), true);
        ProtectedStore().SetInt(Key(part.Name()), 1);
        ProtectedStore().Save();
    }
    list += "\n" + U5::GetUpgradeTitle(part.Name(), *this);
    // Parts that cannot stay beside this one are taken off before its effects go on.
    RemoveAll(record->deleteList, remotely);
    InstallUpgradeReal(part);
    SetEngineVoice(part, true);
    record->installed = true;
}

void Upgradable::UnistallUpgrade(Object& part, bool remotely) {
    const Ref<Upgrade> record = part.Get<Upgrade>();
    if (!record || !record->installed) return;

    if (!remotely) {
        ProtectedStore().SetInt(Key(part.Name()), 0);
        ProtectedStore().Save();
    }
    record->installed = false;  // first, so that parts which are linked in a ring come to an end
    RemoveAll(record->linkedParts, remotely);
    UninstallUpgradeReal(part);
    SetEngineVoice(part, false);
}

void Upgradable::UninstallUpgradesKind(std::string_view kind, std::string_view exclude) {
    for (const Ref<Upgrade>& part : PartsUnder(Owner())) {
        // The store is asked here, while `UnistallUpgrade` goes by the `installed` flag, so a part
        // that is stored but not yet loaded is left as it is.
        if (part->kind == kind && part->Code() != exclude && IsInstalled(part->Code())) {
            UnistallUpgrade(part->Owner(), false);
        }
    }
}

// Codes that this car does not have are skipped.
void Upgradable::RemoveAll(const Upgrade::Codes& codes, bool remotely) {
    for (const std::string& code : codes) {
        if (const Ref<Upgrade> part = FindPart(Owner(), code)) UnistallUpgrade(part->Owner(), remotely);
    }
}

// Goes by the part's name, not its kind or components: "turbo1" switches the turbo sound, and a
// name with both words would switch both.
void Upgradable::SetEngineVoice(const Object& part, bool installed) {
    if (Contains(part.Name(), "turbo")) SetTurbo(installed);
    if (Contains(part.Name(), "dudki")) SetDrossels(installed);
}

bool Upgradable::IsInstalled(std::string_view code) const {
    return ProtectedStore().GetInt(Key(code)) == 1;
}

bool Upgradable::HasPart(const Upgrade& part) const {
    return ProtectedStore().GetBool(Key(part.Code()).append(kOwnedSuffix));
}

// Built afresh from the flags, whereas `list` grows with each installation and does not shrink on
// removal.
std::string Upgradable::GetUpgradesList() const {
    std::string titles;
    for (const Ref<Upgrade>& part : PartsUnder(Owner())) {
        if (part->installed) titles += "\n" + U5::GetUpgradeTitle(part->Code(), *this);
    }
    return titles.empty() ? U5::LangStr("Full stock", "Полный сток") : titles;
}

int Upgradable::InstalledCount() const {
    return static_cast<int>(
        std::ranges::count_if(PartsUnder(Owner()), [](const auto& part) { return part->installed; }));
}

int Upgradable::Getlevel() const {
    const auto offered = static_cast<float>(Owner().ChildCount());
    // The share of parts fitted, scaled to `kTopLevel`: 5 of 20 give a quarter of it. Each child
    // of the holder counts as offered.
    return offered == 0 ? 0 : RoundToInt(static_cast<float>(kTopLevel * InstalledCount()) / offered);
}

// Marks the stored results with -1. The members keep their old numbers until `LoadUpgrades` reads
// the store again.
void Upgradable::SetDynoStatusNotMeasured() {
    if (online) return;
    for (const auto& result : kDynoResults) ProtectedStore().SetInt(Key(result.first), -1);
}

COMPONENT(Upgradable) {
    FIELDS(car_name, powa, powa_rpm, moment, moment_rpm, max_rpm, default_wheels, DebugUpgradeName);
    FIELDS(FactoryMode, online, netshadow, onDyno, loaded, lang, list, ucount, DynoMaxPower, DynoMaxPowerRPM,
           DynoMaxTorque, DynoMaxTorqueRPM, useSpacers, wheelsInstalled, installed_wheel_name, installed_led_controller,
           led_controller_mode, et, front_sh, rear_sh, last_et, last_front_sh, last_rear_sh);
    FIELDS(start_tacho_angle, start_tacho_k, start_tacho_needle, wheel_radius, wheel_rim_radius, wheel_width,
           wheel_mass, start_tiresFront, start_tiresRear, defForwardGripFactor, defSidewaysGripFactor, IntakeLocalPos);
    METHODS(InstallWheels, LoadCarSettings, ApplySettings, SetDynoStatusNotMeasured);
    type.Property("InstalledCount", &Upgradable::InstalledCount);
}

}  // namespace marvek
