#pragma once

#include "bake/scenery/landscape.h"

namespace marvek {

/// Adds a `GlobalLightmap` that lights the walls, trees and ground around the land's lamps and houses at night.
void AddSettlementGlow(Landscape& land);

}  // namespace marvek
