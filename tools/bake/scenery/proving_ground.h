#pragma once

#include "bake/scenery/ground_plan.h"

namespace marvek {

/// The strip, the way back and the dirt track.
std::vector<Route> ProvingGroundRoutes();

/// The lie of the whole test track, as the landscape "Tracks/Polygon" has it.
GroundPlan ProvingGroundPlan();

}  // namespace marvek
