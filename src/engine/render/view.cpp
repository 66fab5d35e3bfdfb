/*
 * Builds the matrix from world to clip space for one look at the scene, and tests boxes against
 * the six planes taken from it. The projections map depth to -1 to 1, which the planes assume.
 */
#include "engine/render/view.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

namespace marvek {

// A point is inside when -w <= x <= w, and likewise for y and z, so the sums and differences of
// the matrix's rows are planes facing inwards. They are not normalised, as only the sign counts.
Frustum::Frustum(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = rows[3] + rows[axis];
        planes_[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    if (bounds.Empty()) return false;
    const Vec3 center = bounds.Center();
    const Vec3 extents = bounds.Extents();
    return std::ranges::all_of(planes_, [&](const Vec4& plane) {
        // Tests the corner farthest along the plane's normal: for x >= -1, a box at -1.5 with
        // extent 1 gives -1.5 + 1 + 1 = 0.5 and touches.
        return Dot(Vec3(plane), center) + Dot(glm::abs(Vec3(plane)), extents) + plane.w >= 0;
    });
}

View::View(const Vec3& position, const Quat& rotation, const Mat4& projection)
    : position(position),
      rotation(rotation),
      worldToClip(projection * Compose(Inverse(rotation) * -position, Inverse(rotation))),
      frustum(worldToClip),
      mirrored(projection[0][0] * projection[1][1] < 0) {}

bool View::Sees(const Bounds& bounds, int layer) const {
    if (!(layers & MaskOf(layer)) || !frustum.Touches(bounds)) return false;
    // Measured to the nearest point of the box, so a large object is not dropped while part of it
    // is near.
    return cullDistances[layer] <= 0 || DistanceTo(bounds) <= cullDistances[layer];
}

Mat4 Perspective(float verticalDegrees, float aspect, float near, float far) {
    return glm::perspectiveLH_NO(verticalDegrees * kDegToRad, aspect, near, far);
}

Mat4 Orthographic(const Vec2& halfSize, float near, float far) {
    return glm::orthoLH_NO(-halfSize.x, halfSize.x, -halfSize.y, halfSize.y, near, far);
}

}  // namespace marvek
