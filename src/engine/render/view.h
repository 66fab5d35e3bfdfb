#pragma once

#include <array>

#include "engine/core/geometry.h"
#include "engine/scene/layers.h"

namespace marvek {

/// The space that a projection sees, between six planes.
class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& worldToClip);

    /// Errs towards true near the corners.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> planes_{};
};

/// One look at the scene: a camera's, that of a face of a reflection probe, or the sun's for its shadow map.
struct View {
    View() = default;
    View(const Vec3& position, const Quat& rotation, const Mat4& projection);

    Vec3 position;  ///< of the eye, from which distances count; for the shadow map, of the camera that it serves
    Quat rotation;
    Mat4 worldToClip{1};
    Frustum frustum;
    LayerMask layers = kAllLayers;
    std::array<float, Layer::kCount> cullDistances{};  ///< m; 0 for no limit
    float detail = 1;                                  ///< scales the distances at which levels of detail change
    bool shadowMap = false;
    bool mirrored = false;  ///< its picture is turned over, and with it the winding of triangles

    float DistanceTo(const Bounds& bounds) const { return Distance(position, bounds.ClosestPoint(position)); }
    bool Sees(const Bounds& bounds, int layer) const;
};

/// Projections of a space with x right, y up and z forward.
Mat4 Perspective(float verticalDegrees, float aspect, float near, float far);
Mat4 Orthographic(const Vec2& halfSize, float near, float far);

}  // namespace marvek
