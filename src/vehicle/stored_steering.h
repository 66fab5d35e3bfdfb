#pragma once

#include "engine/store/stored_range.h"

namespace marvek {

/// The player's steering sensitivity, a factor.
inline float StoredSteering(float usual) {
    constexpr float kSharpest = 10;
    return GetFloatWithin(ProtectedStore(), "steering", 0, kSharpest, usual);
}

}  // namespace marvek
