#pragma once

#include "bake/recipe.h"

/// What the online maps hold beyond the race's pieces, the doors and the ball, which are templates of their own: the
/// ramps and the drag lanes. Each template stands on the origin with its front to -z.
namespace marvek::room_props {

inline constexpr const char* kRamp = "OnlineMaps/Ramp";  ///< rises towards +z

/// A drag strip's lane along +z: its start area "Dragzone" + number, painted in the material `zoneMaterial`, which
/// the zone colours by its phase, and its finish "Dragzone" + number + "Finish", each with the component that runs the
/// race.
Json DragLane(int number, const Vec3& start, const Vec3& finish, const std::string& zoneMaterial);

void WriteAll(Job& job);

}  // namespace marvek::room_props
