#include "engine/core/numbers.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/graphics/label.h"
#include "garage/hub/garage.h"
#include "shell/utilities/u5.h"
#include "vehicle/car_description.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {
namespace {

using U5::LangStr;

std::string EngineText(const Drivetrain& engine) {
    if (engine.electric) return LangStr("Two electric motors", "Два электромотора");
    return LangStr("Engine ", "Двигатель ") + FormatFloat(engine.ActualCapacity) + LangStr(" l. ", " л.") +
           (engine.turboPressureMax > 0 ? LangStr("turbo", "турбо") : "");
}

std::string WeightText(const Object& car) {
    const auto description = car.Get<QorCarDescription>();
    const float mass = description ? description->mass : car.Get<Rigidbody>()->Mass();
    return LangStr("WEIGHT: ", "ВЕС: ") + FormatFloat(mass) + LangStr(" kg", " кг");
}

std::optional<std::string> DriveText(Drivetrain::Transmissions transmission) {
    using enum Drivetrain::Transmissions;
    if (transmission == FWD) return LangStr("DRIVE: Front-wheel", "ПРИВОД: передний");
    if (transmission == RWD) return LangStr("DRIVE: Rear-wheele", "ПРИВОД: задний");
    if (transmission == AWD) return LangStr("DRIVE: All-wheel", "ПРИВОД: полный");
    return {};
}

}  // namespace

void garage::ShowPlayerCarParams() {
    needShowCarParams = false;
    if (!car) return;
    const Drivetrain& drivetrain = *car->Get<Drivetrain>();
    engine_caption->SetText(EngineText(drivetrain));
    weight_label->SetText(WeightText(*car));
    if (const auto drive = DriveText(drivetrain.transmission)) drive_label->SetText(*drive);
    UpdateSpecs();
}

void garage::UpdateSpecs() {}

void garage::UpdExp() {}

}  // namespace marvek
