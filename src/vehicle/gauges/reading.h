#pragma once

#include <cmath>

namespace marvek {

/// What an instrument makes of a value: a simulation that has gone astray shows as 0.
inline float Reading(float value) {
    return std::isfinite(value) ? value : 0;
}

}  // namespace marvek
