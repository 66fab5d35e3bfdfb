#include "driving/scene/companions.h"

#include "engine/assets/template.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {

void HideInFactoryMode::OnCreate() {
    Owner().SetActive(!ProtectedStore().GetBool("FactoryMode"));
}

void Parom::OnCreate() {
    CarName = ProtectedStore().GetString("CarName", "Uaz");
    DestroyNow(car);
    const Asset<Template> model = TryLoad<Template>(CarName);
    if (!model || !model->Root().Get<AxisCarController>()) return LogError("there is no car \"{}\"", CarName);

    const Ref<Object> start = Find("StartPos");
    car = Instantiate(model->Root(), start->Position(), start->Rotation());
    AxisCarController& controller = *car->Get<AxisCarController>();
    controller.Init();
    if (controller.cam) controller.cam->NeedSwitchView = true;
    wheels = car->GetAllInChildren<Wheel>();
}

COMPONENT(HideInFactoryMode) {}
COMPONENT(LevelPoints) {}
COMPONENT(BotRacer) {}
COMPONENT(BotRacerSettings) {}

COMPONENT(Parom) {
    FIELDS(CarName, car, wheels);
}

}  // namespace marvek
