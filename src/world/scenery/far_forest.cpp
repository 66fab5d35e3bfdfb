#include "world/scenery/far_forest.h"

#include "common/driving_roles.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

void far_forest_obtacle::OnFrame() {
    // A road map's car is placed when the scene has started, so a scene cannot name it.
    if (!car) {
        if (const auto drive = FindRole<DrivingScene>("GameControl")) car = drive->PlayerCar();
    }
    if (car) Owner().SetPosition(car->Position() + kAhead);
}

COMPONENT(far_forest_obtacle) {
    FIELDS(car);
}

}  // namespace marvek
