#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/rotation.h"

namespace marvek {

using Mat4 = glm::mat4;

/// Scales, then turns, then moves.
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale = Vec3(1));

inline Vec3 TransformPoint(const Mat4& matrix, const Vec3& point) {
    return Vec3(matrix * Vec4(point, 1));
}

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// A rectangle from its lower left corner.
struct Rect {
    Vec2 position;
    Vec2 size;

    Vec2 Max() const { return position + size; }
    Vec2 Center() const { return position + size / 2.0f; }
    bool Contains(const Vec2& p) const {
        return p.x >= position.x && p.y >= position.y && p.x < Max().x && p.y < Max().y;
    }
    bool operator==(const Rect&) const = default;
};

/// A box along the axes. It starts empty and grows to hold what it is given.
struct Bounds {
    Vec3 min{kInfinity};
    Vec3 max{-kInfinity};

    bool Empty() const { return min.x > max.x; }
    Vec3 Center() const { return Empty() ? Vec3() : (min + max) / 2.0f; }
    Vec3 Size() const { return Empty() ? Vec3() : max - min; }
    Vec3 Extents() const { return Size() / 2.0f; }

    void Include(const Vec3& point) { Include(Bounds{point, point}); }
    void Include(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    Vec3 ClosestPoint(const Vec3& point) const { return glm::clamp(point, min, max); }
    bool Contains(const Vec3& point) const { return !Empty() && ClosestPoint(point) == point; }

    /// The box around this one after `matrix` has moved it.
    Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace marvek
