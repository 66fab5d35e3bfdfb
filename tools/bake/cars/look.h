#pragma once

#include "bake/cars/car_template.h"

namespace marvek::cars {

/// Makes the car paintable, and adds its lamp covers, neon, plates and the tinted patch under it.
void AddLook(CarTemplate& car);

/// Lets the car wear the decals of the catalogue on its sides.
void AddDecals(CarTemplate& car);

/// Gives an object that has a MeshRenderer a `Paint` for the slot that holds `material`, if one does.
void AddPaint(Json& object, std::string_view part, std::string_view material);

}  // namespace marvek::cars
