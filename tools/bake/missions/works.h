#pragma once

#include "bake/scenery/ground_plan.h"
#include "engine/core/json.h"

namespace marvek {

/// The public road that leaves the factory's yard, as its only route.
std::vector<Route> WorksRoutes();

/// Two old works cars that drive straight on by themselves where the road first runs along z: a van ahead of a
/// driver who leaves the yard, who soon passes it, and a lorry coming the other way.
Json WorksVehicles();

}  // namespace marvek
