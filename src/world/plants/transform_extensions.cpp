/*
 * Splits a quaternion into an axis and an angle in degrees and turns an object about a point by
 * them; it is normalised first because glm's axis and angle expect unit length.
 */
#include "world/plants/transform_extensions.h"

#include <glm/gtc/quaternion.hpp>

namespace marvek::TransformExtensions {

void RotateAround(Object& transform, const Vec3& pivotPoint, const Quat& rotation) {
    const Quat turn = Normalized(rotation);
    transform.RotateAround(pivotPoint, glm::axis(turn), glm::degrees(glm::angle(turn)));
}

void RotateAround(Object& transform, const Object& pivot, const Quat& rotation) {
    RotateAround(transform, pivot.Position(), rotation);
}

}  // namespace marvek::TransformExtensions
