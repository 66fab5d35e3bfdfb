#pragma once

#include "bake/mesh/shape.h"

namespace marvek {

inline constexpr float kGateHeight = 4.6f;  ///< under its banner, m

/// An arch across x. It has nothing solid: the cones at its feet are what a car hits.
Shape GateModel(float width, bool finish);

}  // namespace marvek
