#pragma once

#include "engine/scene/object.h"

namespace marvek {

/// What a car takes up around its stand in the garage, m, which is where its origin stands.
struct CarRoom {
    float reach = 0;   ///< from the stand to the farthest corner of its footprint
    float height = 0;  ///< above the stand
};

/// The room of the solid colliders under `car`; none when it has none.
CarRoom RoomAround(const Object& car, const Vec3& stand);

/// The least orbit radius, m, from which a camera `eye` m above the stand, aiming `aim` m above it and `side` m to
/// one side of it, sees all of `room` within `halfView` (half the angles of view across and upright, degrees), from
/// any side. Never less than just outside the room.
float OrbitShowingWhole(const CarRoom& room, float eye, float aim, float side, const Vec2& halfView);

}  // namespace marvek
