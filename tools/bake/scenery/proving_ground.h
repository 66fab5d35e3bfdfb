#pragma once

#include "bake/scenery/ground_plan.h"

namespace marvek {

/// The strip, the way back and the dirt track.
std::vector<Route> ProvingGroundRoutes();

}  // namespace marvek
