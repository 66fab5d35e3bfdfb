/*
 * Small scene components that do their work on creation: one sets its object active or not from
 * the stored factory flag, another swaps its car for a freshly placed one and then prepares it.
 */
#include "driving/scene/companions.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/stored_car.h"

namespace marvek {

void HideInFactoryMode::OnCreate() {
    Owner().SetActive(!ProtectedStore().GetBool("FactoryMode"));
}

void Parom::OnCreate() {
    CarName = StoredCarName();
    // The field may already hold a car, which goes first so that two never stand at "StartPos". If
    // placing fails, `car` is empty and `wheels` keeps its old entries.
    DestroyNow(car);
    car = PlaceCar(CarName, *Find("StartPos"));
    if (!car) return;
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
