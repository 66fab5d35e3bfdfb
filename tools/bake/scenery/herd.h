#pragma once

#include "bake/scenery/landscape.h"

namespace marvek {

/// Puts cows out to graze around `centre`, off the paving and clear of buildings.
void AddHerd(Landscape& land, const Vec2& centre, int count);

}  // namespace marvek
