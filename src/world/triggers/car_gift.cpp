/*
 * Writes the car to the store before the scene loads, so that the new scene can read it on
 * starting.
 */
#include "world/triggers/car_gift.h"

#include "engine/scene/describe.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"

namespace marvek {

void CarGiftTrigger::OnTriggerEnter(Collider&) {
    ProtectedStore().SetString(kKey, kCar);
    LoadScene(SceneName());
}

COMPONENT(BrabusGetScript) {}
COMPONENT(BrabusGetter) {}

}  // namespace marvek
