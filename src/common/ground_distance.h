#pragma once

#include "engine/core/vector.h"

namespace marvek {

/// |dx| + |dz|, despite the name: the quick measure by which traffic and scenery come and go.
inline float SqrMagnitudeXZ(const Vec3& a, const Vec3& b) {
    return std::abs(a.x - b.x) + std::abs(a.z - b.z);
}

}  // namespace marvek
