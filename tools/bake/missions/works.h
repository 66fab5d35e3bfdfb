#pragma once

#include "bake/scenery/ground_plan.h"

namespace marvek {

/// The public road that leaves the factory's yard, as its only route.
std::vector<Route> WorksRoutes();

}  // namespace marvek
