#pragma once

#include "engine/core/vector.h"

namespace marvek {

/// Solid noise like a cauliflower: about 1 in the middle of a lump and 0 between lumps. It repeats with each unit.
float Billows(const Vec3& point);

}  // namespace marvek
