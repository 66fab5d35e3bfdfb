#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/physics/world/bullet.h"

class btConvexShape;

namespace marvek::physics {

class MeshShape;

struct ShapeHit {
    float distance;
    Vec3 normal;
    int triangle = -1;
};

/// A collider's geometry in metres, in a frame of its own.
class Shape {
public:
    virtual ~Shape() = default;

    Pose offset;  ///< of its frame from the object's
    Bounds bounds;
    float rounding = 0;

    /// The ray's direction has length 1.
    virtual std::optional<ShapeHit> Cast(const Ray& ray, float length) const = 0;

    /// The shape itself, or its hull.
    virtual btConvexShape& Convex() = 0;

    /// The convex form is the hull of balls of radius `rounding` about these.
    virtual std::span<const Vec3> Corners() = 0;

    /// Null unless it may collide as triangles.
    virtual const MeshShape* Triangles() const { return nullptr; }

    /// Unless a shape knows better, these are those of its bounds.
    virtual float Volume() const;
    virtual Vec3 InertiaPerKg() const;
};

std::unique_ptr<Shape> MakeBox(const Vec3& center, const Vec3& size);

/// `straight` is the length between the centres of the two ends, along y; with 0 it is a sphere.
std::unique_ptr<Shape> MakeCapsule(const Pose& offset, float radius, float straight);

}  // namespace marvek::physics
