#pragma once

#include "bake/cars/row.h"
#include "bake/mesh/shape.h"

namespace marvek::cars {

/// A right-hand wheel about its hub: the axle is x, and its face looks along +x.
struct WheelModel {
    Shape tyre;  ///< with all else that takes no paint
    Shape rim;
    Shape far;
};

/// From a row of the table "wheels".
WheelModel BuildWheelModel(Row row);

}  // namespace marvek::cars
