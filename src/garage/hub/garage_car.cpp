#include "engine/assets/template.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "garage/catalogue/cars.h"
#include "garage/hub/garage.h"
#include "garage/upgrades/upgradable.h"
#include "vehicle/camera/car_camera.h"

namespace marvek {

void garage::LoadPlayerCar() {
    LogInfo("LoadPlayerCar.0");
    CarName = ProtectedStore().GetString("CarName", "Uaz");
    RemoveCar();
    ShowCarTitle();
    needShowCarParams = true;

    const Asset<Template> model = TryLoad<Template>(CarName);
    if (!model || !model->Root().Get<AxisCarController>()) {
        LogError("There is no car \"{}\"", CarName);
        return;
    }
    const Ref<Object> stand = Find("CarPos");
    car = Instantiate(model->Root(), stand->Position(), stand->Rotation());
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
    const int count = Count(U5::CarNames);
    SelCar = (SelCar + step + count) % count;
    ProtectedStore().SetString("CarName", At(U5::CarNames, SelCar));
    ProtectedStore().SetInt("SelCar", SelCar);
    LoadPlayerCar();
    CheckCarOffer();
    if (tuning) tuning->ChooseShaderParameter("_Color");
}

void garage::ShowCarTitle() {
    for (const Ref<Label>& title : carTitles) title->SetText(U5::CarTitle(CarName));
    carNumber->SetText(fmt::format("{} / {}", SelCar + 1, U5::CarNames.size()));
}

void garage::UpdateCarLightFromTime() {
    const bool night = false;
    if (car) car->Get<AxisCarController>()->SetCarLight(/*dash=*/night, /*near=*/night, /*far=*/false);
}

}  // namespace marvek
