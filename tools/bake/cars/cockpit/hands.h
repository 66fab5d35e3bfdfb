#pragma once

#include "bake/cars/car_template.h"

namespace marvek::cars {

/// Fits the one pair of arms, "Cars/Hands/Hands", to this car's seat, wheel and levers.
void AddHands(CarTemplate& car);

}  // namespace marvek::cars
