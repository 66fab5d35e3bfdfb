#pragma once

#include "engine/scene/object.h"

namespace marvek {

/// The car that the player chose in the garage.
std::string StoredCarName();

/// Empty, with a line in the log, when the name is no car's.
Ref<Object> PlaceCar(const std::string& name, const Object& place);

}  // namespace marvek
