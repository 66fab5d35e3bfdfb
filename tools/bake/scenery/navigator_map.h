#pragma once

#include "bake/scenery/landscape.h"

namespace marvek {

/// Draws the map that a car's navigator shows in `scene`, and adds the objects "ZeroRef" and "NavRef" that tie it to
/// the world. Call it once the land is built and planted. `isWater` may be left out.
void AddNavigatorMap(Job& job, Landscape& land, const std::string& scene,
                     const std::function<bool(Vec2)>& isWater = {});

}  // namespace marvek
