#pragma once

#include "engine/core/json.h"

namespace marvek::cars {

/// What the garage shows of the fleet, in the order of browsing, as a `CarCatalogue` reads it: from the rows'
/// "showroom" sections over that of the preset "default". Fails on a place that two rows take.
Json ShowroomCatalogue(const Json& rows, const Json& presets);

}  // namespace marvek::cars
