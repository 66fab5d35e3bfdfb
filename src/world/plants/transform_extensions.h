#pragma once

#include "engine/scene/object.h"

/// Turns about a point other than an object's own.
namespace marvek::TransformExtensions {

/// Turns `transform` in the world about `pivotPoint` by `rotation`, taken as an angle about an axis.
void RotateAround(Object& transform, const Vec3& pivotPoint, const Quat& rotation);

/// The same about where `pivot` stands.
void RotateAround(Object& transform, const Object& pivot, const Quat& rotation);

}  // namespace marvek::TransformExtensions
