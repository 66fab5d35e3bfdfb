#pragma once

#include "bake/cars/car_template.h"

namespace marvek::cars {

/// Adds the child "Upgradable" with the parts that the car can take. It reads what `AddSimulation` has written.
void AddUpgradable(CarTemplate& car, Row wheelSet);

}  // namespace marvek::cars
