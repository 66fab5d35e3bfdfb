/*
 * Fills the shop cards for a single part and for a wheel set, and carries out what a tap on them
 * asks for. Loading a card writes its header and then picks either a status or an offer with
 * prices; OnClick acts on the word in action, where "set" buys and, for parts only, "del" removes.
 * Install makes the change on the car through its Upgradable, and the hub is then brought up to
 * date.
 */
#include "garage/tuning/part_buttons.h"

#include "appearance/shop/qor_tuning.h"
#include "engine/core/text.h"
#include "engine/scene/describe.h"
#include "garage/catalogue/parts.h"
#include "garage/hub/garage.h"
#include "garage/tuning/garage_upgrades.h"
#include "garage/upgrades/installed_parts.h"
#include "garage/upgrades/upgradable.h"
#include "garage/upgrades/upgrade_wheels.h"
#include "shell/utilities/u5.h"
#include "vehicle/car_description.h"

namespace marvek {
namespace {

using U5::LangStr;

// The part has to be a direct child of the object that carries the Upgradable; neither the parent
// nor the component is tested.
Upgradable& HolderOf(const Upgrade& part) {
    return *part.Owner().Parent()->Get<Upgradable>();
}

std::string RedLine(std::string_view english, std::string_view russian) {
    return "<color=red>" + LangStr(english, russian) + "</color>\n";
}

// One line for each code, green when that part is installed and red when it is not. Each line ends
// with its own line break, so `between` has to be a full line as well: two codes with "or" give
// three lines.
std::string PartLines(const Upgrade& part, const Upgrade::Codes& codes, std::string_view between = {}) {
    std::vector<std::string> lines;
    for (const std::string& code : codes) {
        lines.push_back(fmt::format("<color={}>{}</color>\n", GarageUpgradeBtn::UpgradeColor(part, code),
                                    U5::GetUpgradeTitle(code, HolderOf(part))));
    }
    return Join(lines, between);
}

// requireList means any one of its parts when require_one is set and otherwise all of them, while
// requireAll is always needed in full. With require_one, a and b in the first list and c in the
// second, it reads: something from a or b, and also c. The text is empty when nothing is required,
// and LoadButtonForUpgrade relies on that.
std::string RequirementsText(const Upgrade& part) {
    std::string text;
    if (!part.requireList.empty() && part.require_one) {
        text += "\n" + RedLine("To install, you need something from:", "Необходимо что-то одно из:") +
                PartLines(part, part.requireList, RedLine("or", "или"));
    } else if (!part.requireList.empty()) {
        text += "\n" + RedLine("Part reqired:", "Необходимо для установки:") + PartLines(part, part.requireList);
    }
    if (part.requireAll.empty()) return text;
    const std::string heading = text.empty() ? RedLine("Reqired:", "Обязательно для установки:")
                                             : RedLine("Also reqired:", "И обязательно для установки:");
    return text + "\n" + heading + PartLines(part, part.requireAll);
}

std::string DescriptionText(const Upgrade& part) {
    if (part.custom_description) return "<size=11>" + LangStr(part.desc_eng, part.desc_rus) + "</size> \n ";
    return "<size=11>" + U5::GetUpgradeDescription(part.Code()) + "</size>";
}

void ShowChangedCar(garage& hub) {
    hub.CheckLedInstalled();
    hub.needShowCarParams = true;
    if (hub.tuning) hub.tuning->ShowTuningLevel();
}

}  // namespace

void GarageUpgradeBtn::LoadButtonForUpgrade(Upgrade& part) {
    upgrade_o = part;
    has_it = HolderOf(part).HasPart(part);
    const std::string requirements = RequirementsText(part);
    partHeader->SetText(fmt::format("<size=15>{}</size> \n {}{}", U5::GetUpgradeTitle(part.Code(), HolderOf(part)),
                                    DescriptionText(part), requirements));

    // Missing parts are tested first and so outrank both removal and purchase. When the
    // requirements are met, their text still stands in the header, but the card goes on to the
    // other two cases.
    if (!requirements.empty() && !part.CanBeInstalledNow()) {
        ShowStatus("none", "Cant install: need other autoparts", "Нельзя поставить, нужны детали еще");
    } else if (part.installed) {
        ShowStatus("del", "Deinstall", "Снять");
    } else {
        ShowOffer(GetUpgradePriceStage(part), GetUpgradePriceStars(part));
    }
    ShowPicture("GUI/Upgrades/" + GetTexName(part));
}

void GarageUpgradeBtn::OnClick() {
    if (!upgrade_o) return;
    if (action == "set") return Buy(stagePrice);
    if (action != "del") return;
    HolderOf(*upgrade_o).UnistallUpgrade(upgrade_o->Owner(), false);
    // Hub() is still called on this button afterwards, so a refresh must not destroy it at once;
    // GarageUpgrades::FreeUBContent puts the destruction off for that reason.
    RefreshList();
    ShowChangedCar(Hub());
}

void GarageUpgradeBtn::Install() {
    HolderOf(*upgrade_o).InstallUpgrade(upgrade_o->Owner(), false);
    ShowChangedCar(Hub());
}

// The same figure that GarageUpgrades::SortByPrice compares, so the prices on the cards rise down
// the list.
int GarageUpgradeBtn::GetUpgradePriceStage(const Upgrade& part) {
    return U5::FullUpgradePriceStage(part);
}

int GarageUpgradeBtn::GetUpgradePriceStars(const Upgrade& part) {
    // A custom_price of 0 means that none is set, so it cannot be used to make a part free.
    return part.custom_price != 0 ? part.custom_price : U5::UpgradePriceStars(part.Code());
}

std::string_view GarageUpgradeBtn::UpgradeColor(const Upgrade& part, std::string_view code) {
    return part.SiblingInstalled(code) ? "green" : "red";
}

std::string GarageUpgradeBtn::GetTexName(const Upgrade& part) {
    // A name of one character counts as none: "-" falls back to the part's code, while "hood2" is
    // used as it is.
    return CharCount(part.custom_image) > 1 ? part.custom_image : part.Code();
}

// Wheels that are on the car get a status and no offer. There is no removal as there is for parts;
// a set goes by installing another.
void GarageUpgradeWheelBtn::LoadButtonForWHeelUpgrade(const WheelDescription& set, std::string_view text,
                                                      const Object& car, const Upgradable& u) {
    wheelName = set.model;
    has_it = u.HasWheels(set.model);
    partHeader->SetText(
        fmt::format("<size=12>{}</size> \n{}", text, CheckRadiusResult(set, *car.Get<QorCarDescription>())));
    if (u.WheelsInstalled(set.model)) {
        ShowStatus("none", "Installed", "Установлено");
    } else {
        ShowOffer(set.price * U5::kStagePointsPerPrice, set.price);
    }
    ShowPicture("GUI/Wheels/" + set.model);
}

// Good wheels lie between the room in the arches and that figure divided by 1.07. If the largest
// radius is 0.428 m, the smallest is 0.4 m: 0.41 fits, 0.39 is too small and 0.45 too large. The
// verdict is only text, and the set is offered whatever it says.
std::string GarageUpgradeWheelBtn::CheckRadiusResult(const WheelDescription& set, const QorCarDescription& car) {
    constexpr float kRangeOfGoodFit = 1.07f;
    const float largest = car.default_wheel_radius * kArchRoom, smallest = largest / kRangeOfGoodFit;
    const bool fits = smallest < set.radius && set.radius < largest;
    std::string verdict;
    if (fits) {
        verdict = LangStr("Ok to setup", "Подходят");
    } else if (set.radius < smallest) {
        verdict = LangStr("The wheels are too small for this car", "Колеса слишком малы для этой машины");
    } else if (set.radius > largest) {
        verdict = LangStr("The wheels are larger than the arches. May be installed on spacers",
                          "Колеса больше размера арок. Возможно , будут установлены на проставках");
    }
    return fmt::format("<color={}><size=10>{}</size></color>", fits ? "green" : "red", verdict);
}

void GarageUpgradeWheelBtn::OnClick() {
    if (action == "set") Buy(stagePrice + 1);  // unlike a part, wheels do not take the last point
}

// Needs a car with an Upgradable. The present choice of spacers is passed on unchanged, and the
// hub's own record of the wheels is set here too, so that it agrees with the car.
void GarageUpgradeWheelBtn::Install() {
    Upgradable& u = *Upgradable::Of(Hub().car);
    u.InstallWheels(wheelName, u.useSpacers, false);
    Hub().installed_wheels_string = wheelName;
}

COMPONENT(GarageUpgradeBtn) {
    type.Extends<ShopCard>();
    FIELDS(upgrade_o);
}

COMPONENT(GarageUpgradeWheelBtn) {
    type.Extends<ShopCard>();
    FIELDS(wheelName);
}

}  // namespace marvek
