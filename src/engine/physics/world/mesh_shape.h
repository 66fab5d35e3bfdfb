#pragma once

#include <array>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>

#include "engine/physics/world/shape.h"

class btConvexHullShape;
class btOptimizedBvh;

namespace marvek {
class Mesh;
}

namespace marvek::physics {

using Triangle = std::array<Vec3, 3>;

/// A snapshot of a mesh's triangles, with a tree over them. All colliders of one mesh share it.
class TriangleTree {
public:
    /// Null for a mesh without triangles. Throws on an index or a position that is out of range.
    static std::shared_ptr<TriangleTree> Of(const std::shared_ptr<Mesh>& mesh);

    explicit TriangleTree(std::shared_ptr<Mesh> mesh);
    ~TriangleTree();

    const Bounds& GetBounds() const { return bounds_; }
    Triangle At(int index) const {
        const std::uint32_t* corner = &indices_[3 * index];
        return {positions_[corner[0]], positions_[corner[1]], positions_[corner[2]]};
    }

    /// Calls `visit` with the index of each triangle that may reach into `box`.
    template <class Visit>
    void ForEachNear(const Bounds& box, Visit visit) {
        Visitor<Visit> visitor(visit);
        if (Overlap(box, bounds_)) Tree().reportAabbOverlappingNodex(&visitor, ToBullet(box.min), ToBullet(box.max));
    }

    /// The distance counts in lengths of the ray's direction, and the normal has any length.
    std::optional<ShapeHit> Cast(const Ray& ray, float length);

    /// Built on first use: a dented car body is replaced many times between two rays that reach it.
    const btQuantizedBvh& Tree();

    /// The outermost points: few enough for a hull that collides quickly.
    const std::vector<Vec3>& Outline();

private:
    template <class Visit>
    struct Visitor final : btNodeOverlapCallback {
        explicit Visitor(Visit& visit) : visit(visit) {}
        void processNode(int, int triangle) override { visit(triangle); }
        Visit& visit;
    };

    std::shared_ptr<Mesh> mesh_;
    std::uint32_t version_;
    std::vector<Vec3> positions_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::unique_ptr<btOptimizedBvh> tree_;
    std::vector<Vec3> outline_;
};

class MeshShape final : public Shape {
public:
    /// No part of `scale` is zero.
    MeshShape(std::shared_ptr<TriangleTree> tree, const Vec3& scale, bool convex);
    ~MeshShape() override;

    std::optional<ShapeHit> Cast(const Ray& ray, float length) const override;
    btConvexShape& Convex() override;
    std::span<const Vec3> Corners() override;
    const MeshShape* Triangles() const override { return convex_ ? nullptr : this; }

    void BuildTree() const { tree_->Tree(); }

    /// Calls `visit` with each triangle that may reach into `box`. Both are in a space in which this stands at `pose`.
    template <class Visit>
    void ForEachTriangle(const Pose& pose, const Bounds& box, Visit visit) const {
        const Bounds local = Apply(Relative(pose, {}), box);
        tree_->ForEachNear(Scaled(local, 1.0f / scale_), [&](int index) {
            Triangle triangle = tree_->At(index);
            Bounds reach;
            for (Vec3& corner : triangle) reach.Include(corner = Apply(pose, corner * scale_));
            if (Overlap(reach, box)) visit(triangle);
        });
    }

private:
    static Bounds Scaled(const Bounds& box, const Vec3& scale) {
        return {glm::min(box.min * scale, box.max * scale), glm::max(box.min * scale, box.max * scale)};
    }

    std::shared_ptr<TriangleTree> tree_;
    Vec3 scale_;
    bool convex_;
    std::vector<Vec3> corners_;
    std::unique_ptr<btConvexHullShape> hull_;
};

}  // namespace marvek::physics
