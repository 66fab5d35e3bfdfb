#pragma once

#include "engine/physics/surface_material.h"

namespace marvek {

class Mesh;
class Rigidbody;

namespace physics {
class ColliderProxy;
class Shape;
}  // namespace physics

/// A shape that rays hit and bodies collide with, scaled like its object. It is part of the nearest `Rigidbody` on or
/// above its object; without one it is immovable, but may still be moved by its transform.
class Collider : public Component {
public:
    ~Collider() override;

    /// Null for the default surface.
    Asset<SurfaceMaterial> material;

    /// A trigger stops nothing and reports what overlaps it.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);

    /// Off, it passes through triggers unseen and neither side hears of it, while it still meets solids. A body with
    /// several colliders keeps one on, so that a trigger hears of the body once.
    bool MeetsTriggers() const { return meetsTriggers_; }
    void SetMeetsTriggers(bool meetsTriggers);

    /// The body that it is part of, if any.
    Ref<Rigidbody> AttachedBody() const;

    /// The box around it where its object stands.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved(const Object& written) override;
    void OnParentChanged() override;
    void OnLayerChanged() override;

protected:
    Collider();

    template <class T>
    void Resize(T& dimension, const T& value) {
        if (std::exchange(dimension, value) != value) Reshape();
    }
    void Reshape();

private:
    friend class physics::ColliderProxy;

    /// Null when there is nothing to collide with.
    virtual std::unique_ptr<physics::Shape> MakeShape(const Vec3& scale) const = 0;

    bool isTrigger_ = false;
    bool meetsTriggers_ = true;
    std::unique_ptr<physics::ColliderProxy> proxy_;  ///< while it is running
};

class BoxCollider final : public Collider {
public:
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center) { Resize(center_, center); }
    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size) { Resize(size_, size); }

private:
    std::unique_ptr<physics::Shape> MakeShape(const Vec3& scale) const override;

    Vec3 center_;
    Vec3 size_{1};
};

/// Stays round: the largest of the object's scales counts.
class SphereCollider final : public Collider {
public:
    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center) { Resize(center_, center); }
    float Radius() const { return radius_; }
    void SetRadius(float radius) { Resize(radius_, radius); }

private:
    std::unique_ptr<physics::Shape> MakeShape(const Vec3& scale) const override;

    Vec3 center_;
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X, Y, Z };

    const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center) { Resize(center_, center); }
    float Radius() const { return radius_; }
    void SetRadius(float radius) { Resize(radius_, radius); }

    /// From tip to tip.
    float Height() const { return height_; }
    void SetHeight(float height) { Resize(height_, height); }
    Axis Direction() const { return direction_; }
    void SetDirection(Axis direction) { Resize(direction_, direction); }

private:
    std::unique_ptr<physics::Shape> MakeShape(const Vec3& scale) const override;

    Vec3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    Axis direction_ = Axis::Y;
};

/// Collides as the mesh's triangles, or as their convex hull when it is convex, a trigger or part of a simulated body.
/// Rays always meet the triangles, from the front.
class MeshCollider final : public Collider {
public:
    const Asset<Mesh>& SharedMesh() const { return mesh_; }

    /// Also call this after editing the mesh and marking it `Changed`: until then the collider keeps the shape that it
    /// had.
    void SetMesh(Asset<Mesh> mesh);

    bool Convex() const { return convex_; }
    void SetConvex(bool convex) { Resize(convex_, convex); }

private:
    std::unique_ptr<physics::Shape> MakeShape(const Vec3& scale) const override;

    Asset<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace marvek
