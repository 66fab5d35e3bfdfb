#pragma once

#include "engine/scene/object.h"

namespace marvek {

/// Gives `part` a pose on the way from one marker to another; `share` is clamped to 0..1.
inline void PlaceBetween(Object& part, const Object& from, const Object& to, float share) {
    part.SetPose(Lerp(from.Position(), to.Position(), share), Lerp(from.Rotation(), to.Rotation(), Clamp01(share)));
}

}  // namespace marvek
