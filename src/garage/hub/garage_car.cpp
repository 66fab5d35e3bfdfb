/*
 * Puts the player's chosen car in the garage and keeps the things around it in step. The choice
 * lives in the store: StepCar writes the new name there, and LoadPlayerCar reads it back, removes
 * the old car, places the new one and passes it to the lights, camera and tuning.
 * SaveCurrentCarParamsToString goes the other way and turns the standing car's upgrades, wheels
 * and paints into strings.
 */
#include "appearance/paint/paint.h"
#include "appearance/shop/qor_tuning.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "garage/catalogue/cars.h"
#include "garage/hub/garage.h"
#include "garage/upgrades/installed_parts.h"
#include "garage/upgrades/upgradable.h"
#include "garage/widgets/menu_button.h"
#include "vehicle/camera/car_camera.h"
#include "vehicle/stored_car.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

using Part = Paint::PartType;

// Pairs each kind of paint with the string that holds its setup, so that a single loop can save
// them all.
constexpr std::pair<Part, std::string garage::*> kPaintSlots[] = {
    {Part::Body, &garage::paint_body_setup},       {Part::Rims, &garage::paint_rims_setup},
    {Part::Windows, &garage::paint_windows_setup}, {Part::Chrome, &garage::paint_chrome_setup},
    {Part::Shade, &garage::paint_shade_setup},     {Part::Shade2, &garage::paint_shade2_setup},
    {Part::Neon, &garage::paint_neon_setup},       {Part::Racer, &garage::paint_racer_setup},
};

}  // namespace

void garage::LoadPlayerCar() {
    LogInfo("LoadPlayerCar.0");
    CarName = StoredCarName();
    RemoveCar();
    ShowCarTitle();
    // Only marks the figures as out of date; ShowPlayerCarParams writes them and clears the mark.
    needShowCarParams = true;
    for (const auto& button : FindAll<HideUnlessOffered>(Search::All)) button->Refresh();

    car = PlaceCar(CarName, *Find("CarPos"));
    if (!car) return;
    u = Upgradable::Of(car);

    const auto controller = car->Get<AxisCarController>();
    controller->Init();
    controller->SetMeshes(/*inside=*/true, false);
    controller->SetMeshes(/*inside=*/false, true);

    UpdateCarLightFromTime();
    cam->SetCarname(CarName);
    if (tuning) tuning->UpdatePlayerCar();
}

void garage::SaveCurrentCarParamsToString() {
    upgrades_string = u ? U5::EncodeUpgrades(*u) : "";
    if (u) installed_wheels_string = u->installed_wheel_name;
    for (const auto& [part, slot] : kPaintSlots) {
        // Starts afresh for each kind, so a car without such a paint stores the default setup and
        // not that of the kind before. Where several paints match, the last one found wins.
        PaintSetup setup;
        // Hidden ones too, such as the driver's suit while nobody sits in the car: the room shows the whole car.
        if (car) {
            for (const Ref<Paint>& paint : PaintsOf(*car, part, Search::All)) setup = paint->ToSetup();
        }
        this->*slot = setup.ToJson();
    }
}

void garage::RemoveCar() {
    if (!car) return;
    car->Get<AxisCarController>()->ShowRacer(false, manIndex);
    DestroyNow(car);
}

void garage::StepCar(int step) {
    const std::vector<std::string> names = U5::CarNames();
    const int count = Count(names);
    // Adding count keeps the sum from going negative on a step back: with 5 cars, -1 from car 0
    // gives (0 - 1 + 5) % 5 = 4, and +1 from car 4 gives 0.
    SelCar = (SelCar + step + count) % count;
    // Must come before LoadPlayerCar, which takes the name from the store and not from SelCar.
    U5::StoreCar(At(names, SelCar));
    LoadPlayerCar();
    CheckCarOffer();
    if (tuning) tuning->ShaderParameter = "_Color";
}

void garage::ShowCarTitle() {
    for (const Ref<Label>& title : carTitles) title->SetText(U5::CarTitle(CarName));
    // SelCar counts from 0, the label from 1.
    carNumber->SetText(fmt::format("{} / {}", SelCar + 1, U5::CarNames().size()));
}

void garage::UpdateCarLightFromTime() {
    const auto sky = Find<Sky>("Sky");
    // Without a sky it counts as day, and the lights stay off.
    const bool night = sky && sky->isNight;
    if (car) car->Get<AxisCarController>()->SetCarLight(/*dash=*/night, /*near=*/night, /*far=*/false);
}

}  // namespace marvek
