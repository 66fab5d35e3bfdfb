/*
 * Writes the car's figures onto the garage's panels in the player's language. ShowPlayerCarParams
 * fills the whole sheet from the drivetrain, the body and the upgrades, while UpdateSpecs renews
 * only the list of upgrades and can be called alone, as when the upgrade view closes. The small
 * text functions above them build one line each and touch no widgets.
 */
#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "garage/hub/garage.h"
#include "garage/upgrades/qor_exp.h"
#include "garage/upgrades/upgradable.h"
#include "shell/utilities/u5.h"
#include "vehicle/car_description.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {
namespace {

using U5::LangStr;

std::string EngineText(const Drivetrain& engine) {
    // Electric cars return early, as capacity and turbo mean nothing for them.
    if (engine.electric) return LangStr("Two electric motors", "Два электромотора");
    return LangStr("Engine ", "Двигатель ") + FormatFloat(engine.ActualCapacity) + LangStr(" l. ", " л.") +
           (engine.turboPressureMax > 0 ? LangStr("turbo", "турбо") : "");
}

std::string WeightText(const Object& car) {
    const auto description = car.Get<QorCarDescription>();
    // The mass in the car's description takes precedence; the physics body is asked only when
    // there is no description.
    const float mass = description ? description->mass : car.Get<Rigidbody>()->Mass();
    return LangStr("WEIGHT: ", "ВЕС: ") + FormatFloat(mass) + LangStr(" kg", " кг");
}

std::optional<std::string> DriveText(Drivetrain::Transmissions transmission) {
    using enum Drivetrain::Transmissions;
    if (transmission == FWD) return LangStr("DRIVE: Front-wheel", "ПРИВОД: передний");
    if (transmission == RWD) return LangStr("DRIVE: Rear-wheele", "ПРИВОД: задний");
    if (transmission == AWD) return LangStr("DRIVE: All-wheel", "ПРИВОД: полный");
    // An unlisted kind of drive gives no text, and the caller then leaves the label as it is.
    return {};
}

std::string AtRevs(float figure, const std::string& unit, float rpm) {
    // The unit brings its own spaces and joining word: 150, " hp at " and 5600 read as "150 hp at
    // 5600 rpm".
    return FormatFloat(figure) + unit + FormatFloat(rpm) + LangStr(" rpm", " об/мин");
}

void ShowPowerAndTorque(const GarageWidgets& page, const Upgradable& u) {
    page.engine_power->SetText(AtRevs(u.powa, LangStr(" hp at ", " л.с. при "), u.powa_rpm));
    page.engine_torque->SetText(AtRevs(u.moment, LangStr(" NM at", " НМ при "), u.moment_rpm));

    const auto measured = [&](int figure, const std::string& unit, int rpm) {
        // The power reading decides for both labels: below 2 the car counts as not measured, and
        // the torque is not shown either.
        if (u.DynoMaxPower < 2) return LangStr("Not measured", "Не измерялось");
        return AtRevs(static_cast<float>(figure), unit, static_cast<float>(rpm));
    };
    page.engine_power_dyno->SetText(measured(u.DynoMaxPower, LangStr("hp at ", "л.с. при "), u.DynoMaxPowerRPM));
    page.engine_torque_dyno->SetText(measured(u.DynoMaxTorque, LangStr("NM at ", "НМ при "), u.DynoMaxTorqueRPM));
}

}  // namespace

void garage::ShowPlayerCarParams() {
    // Cleared even when there is no car, so the request is not repeated; LoadPlayerCar sets it
    // again for the next car.
    needShowCarParams = false;
    if (!car) return;
    const Drivetrain& drivetrain = *car->Get<Drivetrain>();
    engine_caption->SetText(EngineText(drivetrain));
    if (u) ShowPowerAndTorque(*this, *u);
    weight_label->SetText(WeightText(*car));
    if (const auto drive = DriveText(drivetrain.transmission)) drive_label->SetText(*drive);
    UpdateSpecs();
}

void garage::UpdateSpecs() {
    // Looks the upgrades up again if none were known, since this may be called before or without
    // LoadPlayerCar having found them.
    if (!u) u = Upgradable::Of(car);
    // The list begins with a line break, for text that would stand before it; here its heading stands above.
    if (u) specs_label->SetText(std::string(Trim(u->GetUpgradesList())));
}

void garage::CheckLedInstalled() {
    // Without upgrades this stays empty, and both widgets are switched off below just as for a
    // part that is not installed.
    const Ref<Upgrade> controller = u ? FindPart(u->Owner(), "neon2") : Ref<Upgrade>();
    for (const Ref<Object>& widget : {LedControllerBtn, LedControllerMode}) {
        if (widget) widget->SetActive(controller && controller->installed);
    }
}

void garage::UpdExp() {
    // The number is turned into text once and shared by all labels, so they cannot differ.
    const std::string stage = std::to_string(Find<QorExp>("QorExp")->GetExp());
    for (const Ref<Label>& label : exps) label->SetText(stage);
}

}  // namespace marvek
