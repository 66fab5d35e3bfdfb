#pragma once

#include "bake/cars/car_model.h"

namespace marvek::cars {

/// An extra that is shaped to the car: a wing, a scoop, roof rails or a prism. Empty for any other kind.
std::optional<Shape> BodyKit(const Bodyshell& shell, Row extra);

}  // namespace marvek::cars
