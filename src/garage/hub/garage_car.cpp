#include "appearance/shop/qor_tuning.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/label.h"
#include "garage/catalogue/cars.h"
#include "garage/hub/garage.h"
#include "garage/upgrades/upgradable.h"
#include "garage/widgets/menu_button.h"
#include "vehicle/camera/car_camera.h"
#include "vehicle/stored_car.h"
#include "world/sky/sky.h"

namespace marvek {

void garage::LoadPlayerCar() {
    LogInfo("LoadPlayerCar.0");
    CarName = StoredCarName();
    RemoveCar();
    ShowCarTitle();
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

void garage::RemoveCar() {
    if (!car) return;
    car->Get<AxisCarController>()->ShowRacer(false, manIndex);
    DestroyNow(car);
}

void garage::StepCar(int step) {
    const std::vector<std::string> names = U5::CarNames();
    const int count = Count(names);
    SelCar = (SelCar + step + count) % count;
    U5::StoreCar(At(names, SelCar));
    LoadPlayerCar();
    CheckCarOffer();
    if (tuning) tuning->ShaderParameter = "_Color";
}

void garage::ShowCarTitle() {
    for (const Ref<Label>& title : carTitles) title->SetText(U5::CarTitle(CarName));
    carNumber->SetText(fmt::format("{} / {}", SelCar + 1, U5::CarNames().size()));
}

void garage::UpdateCarLightFromTime() {
    const auto sky = Find<Sky>("Sky");
    const bool night = sky && sky->isNight;
    if (car) car->Get<AxisCarController>()->SetCarLight(/*dash=*/night, /*near=*/night, /*far=*/false);
}

}  // namespace marvek
