#pragma once

#include "bake/cars/row.h"

namespace marvek::cars {

/// The row of the table "wheels" that `name` names, with all that it is like.
Json WheelRow(const Json& table, const Json& name);

/// The tyre kinds of a set: front, rear.
std::pair<const char*, const char*> TyreKinds(Row set);

/// Fails unless the car whose "wheels" these are can stand on `set` as it is drawn. `anchor` is the height of its
/// lowest wheel anchor.
void CheckStockWheels(Row wheels, Row set, float anchor);

}  // namespace marvek::cars
