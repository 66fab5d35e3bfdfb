#pragma once

#include "bake/cars/car_template.h"

namespace marvek::cars {

/// The soft patch under the car and the shadow that the sun throws beside it, which cost no shadow map.
void AddGroundShadows(CarTemplate& car);

/// For a row with "dents".
void AddDamage(CarTemplate& car);

/// For a row with "flying". It changes what the other steps have added, so it comes after them.
void AddFlying(CarTemplate& car);

}  // namespace marvek::cars
