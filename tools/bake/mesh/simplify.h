#pragma once

#include "bake/mesh/shape.h"

namespace marvek {

/// A version to be seen from afar, with at most `triangles` triangles. Materials and colours are kept; small parts go.
Shape Simplified(const Shape& shape, std::size_t triangles);

}  // namespace marvek
