#pragma once

#include <functional>

#include "bake/mesh/shape.h"

/// Soft, rounded things are modelled as a distance to their surface, negative inside, and meshed afterwards.
namespace marvek {

using DistanceField = std::function<float(const Vec3&)>;

float ToEllipsoid(const Vec3& point, const Vec3& centre, const Vec3& radii);

/// A rod with round ends that tapers from one radius to the other.
float ToRod(const Vec3& point, const Vec3& from, const Vec3& to, float fromRadius, float toRadius);

/// Both solids, with a fillet about `blend` wide where they meet.
inline float Joined(float a, float b, float blend) {
    return std::min(a, b) - Square(std::max(blend - std::abs(a - b), 0.0f)) / (4 * blend);
}

/// What the solids have in common, with its edge rounded. Negate one to carve it out of the other.
inline float Shared(float a, float b, float blend) {
    return -Joined(-a, -b, blend);
}

Vec3 FieldNormal(const DistanceField& field, const Vec3& point, float step);

/// The surface within `bounds`, in quads about `cell` wide, with the field's own normals.
Shape FieldSurface(const DistanceField& field, const Bounds& bounds, float cell);

/// Gives the surface edges along the line where `side` is zero, so that no triangle lies across it.
void Slice(Shape& shape, const DistanceField& side);

/// Slices, and keeps what lies where `side` is negative.
Shape Within(Shape shape, const DistanceField& side);

Vec3 Centroid(const Shape& shape, const Shape::Triangle& triangle);

}  // namespace marvek
