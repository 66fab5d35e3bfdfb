#pragma once

#include "bake/mesh/shape.h"
#include "bake/recipe.h"

/// The number plates of traffic. A plate is two cards, so that any number goes with any region.
namespace marvek::cars {

/// About the plate's middle, read from -z.
Shape NumberCard();
Shape RegionCard();

/// Writes the picture, a material for each entry of `lists`, and the template "Traffic/CarNumbers".
void WritePlates(Job& job, const Json& lists);

}  // namespace marvek::cars
