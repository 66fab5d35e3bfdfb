/*
 * Builds a matrix from position, rotation and scale, and fits a new box around a moved one.
 */
#include "engine/core/geometry.h"

#include <glm/gtc/quaternion.hpp>

namespace marvek {

Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // Without this, Center, which is zero for an empty box, would turn it into a point.
    if (Empty()) return {};
    const Vec3 center = TransformPoint(matrix, Center());
    const Vec3 extents = Extents();
    Vec3 reach;
    // A quarter turn about z makes half-sizes (2, 1, 1) into (1, 2, 1).
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * extents[axis];
    return {center - reach, center + reach};
}

}  // namespace marvek
