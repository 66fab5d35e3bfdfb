/*
 * Turns a bonus number into a grant: ActivateBonus runs the matching entry of a table and then
 * stores the local hour under that bonus's key. BtnBonusCheck reads the same key to choose between
 * its button and its "not ready" label, so the two classes are tied through the store alone. The
 * table's order must follow AdBonusType, because the enum value is the index.
 */
#include "garage/bonuses/ad_bonus.h"

#include "appearance/shop/qor_tuning.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "garage/catalogue/cars.h"
#include "garage/hub/garage.h"
#include "garage/tuning/garage_upgrades.h"
#include "garage/upgrades/upgradable.h"
#include "shell/scenes/fader_ui.h"
#include "shell/utilities/game_tables.h"

namespace marvek {
namespace {

constexpr int kHoursADay = 24;
constexpr int kCoolDownHours = 3;

garage& Hub() {
    return *Find<garage>("garage");
}

// Parts already installed are dropped before the draw, so the pick can only be a new one. With no
// upgradable car or nothing left to fit, the car stays as it is.
void InstallRandomPart(AdBonus&) {
    const Ref<Upgradable> u = Upgradable::Of(Hub().car);
    if (!u) return;
    std::vector<Ref<Upgrade>> parts = PartsUnder(u->Owner());
    std::erase_if(parts, [](const Ref<Upgrade>& part) { return part->installed; });
    if (!parts.empty()) u->InstallUpgrade(Random::Shared().Pick(parts)->Owner(), false);
}

void RideRandomCar(AdBonus&) {
    garage& hub = Hub();
    const std::vector<std::string> names = U5::CarNames();
    // The upper bound is exclusive, so the draw is a valid index into names. Index and name are
    // both stored before the fade and must describe the same car.
    hub.SelCar = Random::Shared().Int(0, Count(names));
    ProtectedStore().SetString("CarName", At(names, hub.SelCar));
    ProtectedStore().SetInt("SelCar", hub.SelCar);
    if (hub.tuning) hub.tuning->ShaderParameter = "_Color";
    FadeToScene("polygon");
}

void GiveRandomStars(AdBonus&) {
    if (const auto rewards = Hub().Get<RewardFlow>()) rewards->GiveRandomStars30();
}

/// By `AdBonusType`.
constexpr void (*kGrants[])(AdBonus&) = {
    InstallRandomPart,
    RideRandomCar,
    [](AdBonus& bonus) { bonus.GoRandomMap(); },
    GiveRandomStars,
    [](AdBonus& bonus) { bonus.SetupRandomWheels(); },
};

std::string KeyOf(int kind) {
    if (!HasIndex(kGrants, kind)) return std::to_string(kind);
    return std::string(EnumName(static_cast<AdBonus::AdBonusType>(kind)));
}

}  // namespace

void AdBonus::ActivateBonus(int kind) {
    if (HasIndex(kGrants, kind)) kGrants[kind](*this);
    // The hour has to be stored before CheckBonusButtons runs, since the buttons work out their
    // state from it.
    ProtectedStore().SetInt(KeyOf(kind), Time::Local().hour);
    Hub().needShowCarParams = true;
    CheckBonusButtons();
}

void AdBonus::GoRandomMap() {
    const std::vector<U5C::MapPoint> points = U5C::MapPoints();
    const std::string_view point = Random::Shared().Pick(points).point;
    ProtectedStore().SetString("PlayerPoint", point);
    FadeToScene(U5C::WayFromPoint(point));
}

void AdBonus::SetupRandomWheels() {
    LogInfo("SetupRandomWheels");
    const Ref<Upgradable> u = Upgradable::Of(Hub().car);
    const std::vector<WheelDescription>& sets = Find<GarageUpgrades>("garageUpgrades")->wheelUpgrades;
    if (u) u->InstallWheels(Random::Shared().Pick(sets).model, u->useSpacers, false);
}

void AdBonus::CheckBonusButtons() {
    for (const Ref<BtnBonusCheck>& check : FindAll<BtnBonusCheck>()) {
        LogInfo("bonusCheck:{}", check->Owner().Name());
        check->CheckBonusIsEnabled();
    }
}

void BtnBonusCheck::CheckBonusIsEnabled() {
    const int hour = Time::Local().hour;
    // With nothing stored, the default lies exactly the cool-down back, so a bonus never taken is
    // ready. At hour 1 the default is -2, and (1 + 24 + 2) % 24 gives 3.
    const int taken = ProtectedStore().GetInt(KeyOf(static_cast<int>(bonusKind)), hour - kCoolDownHours);
    // Adding a day before the remainder carries the difference over midnight. Taken at 23 and
    // checked at 1, it is (1 + 24 - 23) % 24 = 2, not ready; at 2 it is 3, ready.
    const bool ready = (hour + kHoursADay - taken % kHoursADay) % kHoursADay >= kCoolDownHours;
    btn_bonus->SetActive(ready);
    lb_not_ready->SetActive(!ready);
}

COMPONENT(AdBonus) {
    METHODS(ActivateBonus, GoRandomMap, SetupRandomWheels, CheckBonusButtons);
}

COMPONENT(BtnBonusCheck) {
    FIELDS(bonusKind, btn_bonus, lb_not_ready);
    METHODS(CheckBonusIsEnabled);
}

}  // namespace marvek
