#pragma once

#include <cmath>

#include "engine/core/physics_step.h"

namespace marvek {

inline constexpr float kMpsToKmh = 3.6f;

/// The car model is tuned for steps of 0.02 s. These scale the terms that depend on the step's length.
inline constexpr float kStepScalar = 0.02f / kPhysicsStep;
inline constexpr float kInverseStepScalar = 1 / kStepScalar;

inline float FiniteOrZero(float value) {
    return std::isfinite(value) ? value : 0;
}

}  // namespace marvek
