#pragma once

#include "bake/scenery/landscape.h"

/// Fills a landscape with plants. They keep off paving and props, so build those first.
namespace marvek {

struct Woods {
    Rect area;
    float spacing = 8;                   ///< between trees where they stand thickest, m
    std::function<float(Vec2)> density;  ///< 0..1
    float firs = 0.4f;                   ///< their share; the rest is birch. Each grows in stands of its own
    float scale = 1;                     ///< far woods are cheaper as fewer and larger trees
    float bushes = 0;                    ///< for each tree
    int seed = 1;
};

void PlantWoods(Landscape& land, const Woods& woods);

/// Long grass and wild flowers beside all roads and yards.
void PlantVerges(Landscape& land);

}  // namespace marvek
