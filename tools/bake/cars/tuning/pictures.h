#pragma once

#include "bake/cars/row.h"
#include "engine/assets/bitmap.h"

namespace marvek::cars {

/// A wheel of the set, lit and seen a little from the side, on a clear ground.
Bitmap WheelPicture(Row set);

}  // namespace marvek::cars
