#pragma once

#include "engine/core/vector.h"

namespace marvek {

/// The number by which every client and the room server name the same door or lock of a map: it comes from the
/// lengths of the names of the object and its parent and from its place in the world, so that it needs no list of
/// its own.
int NetworkId(int parentNameLength, int nameLength, const Vec3& position);

}  // namespace marvek
