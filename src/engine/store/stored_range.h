#pragma once

#include "engine/store/store.h"

namespace marvek {

/// For a number that goes into the simulation: one outside `low`..`high`, or NaN, reads as the fallback.
inline float GetFloatWithin(const Store& store, std::string_view key, float low, float high, float fallback = 0) {
    const float value = store.GetFloat(key, fallback);
    return value >= low && value <= high ? value : fallback;
}

}  // namespace marvek
