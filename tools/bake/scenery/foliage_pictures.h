#pragma once

#include "bake/mesh/shape.h"
#include "engine/assets/bitmap.h"

/// The pictures on the cards that plants are made of.
namespace marvek {

/// Gives what is clear the mean colour of the rest, or every leaf would get a dark rim when the picture is reduced.
Bitmap WithoutDarkRims(Bitmap picture);

Bitmap BirchSprays();  ///< a round clump of hanging twigs
Bitmap BirchBark();
Bitmap FirBough();  ///< grows up the middle of the picture
Bitmap GrassBlades(bool inFlower);

/// A plant seen from the side, to stand in for it far away. `frame` is what it shows of x and y, and `pictures` are
/// those of the shape's slots.
Bitmap Portrait(const Shape& plant, const Rect& frame, const std::vector<const Bitmap*>& pictures);

}  // namespace marvek
