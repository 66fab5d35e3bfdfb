/*
 * Lets rays and convex bodies meet a triangle mesh. Colliders share one snapshot per mesh through
 * a map of weak pointers, and a new one is made once the mesh's version has moved on. A shape puts
 * its scale on the snapshot: rays are divided by it on the way in, hull points multiplied by it on
 * the way out. The search tree, the outline and the hull are built at first use and then kept.
 */
#include "engine/physics/world/mesh_shape.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/assets/mesh.h"
#include "engine/core/checked.h"

namespace marvek::physics {
namespace {

/// A ray that passes this near a triangle hits it, m, so that rounding opens no crack between neighbours.
constexpr double kSeamWidth = 2e-4;

// Also the shape's `rounding`, which the narrow phase takes off a corner to find the hull's
// surface, so the two must stay equal.
constexpr float kHullMargin = 0.005f;  // m

/// A tree keeps its mesh alive, so an address here is never that of another mesh.
std::map<const Mesh*, std::weak_ptr<TriangleTree>>& SharedTrees() {
    static std::map<const Mesh*, std::weak_ptr<TriangleTree>> trees;
    return trees;
}

/// In doubles, since a triangle may be a kilometre across. Only the front is hit.
std::optional<ShapeHit> CastAtTriangle(const Ray& ray, float length, const Triangle& triangle) {
    using Exact = glm::dvec3;
    const Exact origin(ray.origin);
    const std::array corners{Exact(triangle[0]) - origin, Exact(triangle[1]) - origin, Exact(triangle[2]) - origin};
    const Exact normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const double approach = glm::dot(normal, Exact(ray.direction));
    // A triangle without area has a zero normal and ends here too, as does a ray along the plane,
    // so the division below is never by zero.
    if (approach >= 0) return {};
    const double distance = glm::dot(normal, corners[0]) / approach;
    if (distance < 0 || distance > length) return {};

    const Exact point = Exact(ray.direction) * distance;
    for (int i = 0; i < 3; ++i) {
        const Exact inward = glm::cross(normal, corners[(i + 1) % 3] - corners[i]);
        const double inside = glm::dot(inward, point - corners[i]);
        // `inside` over the length of `inward` is the distance from the edge. Squares spare the
        // root but lose the sign, hence the first test. A point 0.0001 m outside still hits, one
        // 0.0003 m outside does not.
        if (inside < 0 && inside * inside > kSeamWidth * kSeamWidth * glm::dot(inward, inward)) return {};
    }
    return ShapeHit{static_cast<float>(distance), Vec3(glm::normalize(normal))};
}

}  // namespace

std::shared_ptr<TriangleTree> TriangleTree::Of(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->TriangleCount() == 0) return {};
    const auto known = SharedTrees().find(mesh.get());
    std::shared_ptr<TriangleTree> tree = known == SharedTrees().end() ? nullptr : known->second.lock();
    // After a change of version the old tree lives on with whoever holds it, while its place in
    // the map goes to the new one.
    if (!tree || tree->version_ != mesh->Version()) {
        tree = std::make_shared<TriangleTree>(mesh);
        SharedTrees()[mesh.get()] = tree;
    }
    return tree;
}

TriangleTree::TriangleTree(std::shared_ptr<Mesh> mesh)
    : mesh_(std::move(mesh)), version_(mesh_->Version()), positions_(mesh_->positions) {
    for (const Mesh::Part& part : mesh_->parts) {
        // Left-over indices are dropped part by part, 8 becoming 6, or the triangles of the next
        // part would be shifted.
        indices_.insert(indices_.end(), part.indices.begin(), part.indices.end() - part.indices.size() % 3);
    }
    for (const std::uint32_t index : indices_) {
        if (index >= positions_.size() || !IsFinite(positions_[index])) {
            throw DataError(fmt::format("the mesh \"{}\" has a bad vertex {}", mesh_->name, index));
        }
        bounds_.Include(positions_[index]);
    }
}

TriangleTree::~TriangleTree() {
    const auto known = SharedTrees().find(mesh_.get());
    // This tree's own entry has expired by now. One that has not belongs to a newer tree of the
    // same mesh and must stay.
    if (known != SharedTrees().end() && known->second.expired()) SharedTrees().erase(known);
}

const btQuantizedBvh& TriangleTree::Tree() {
    if (!tree_) {
        // The arrays are only lent for the build. They form a single part, so the triangle numbers
        // that the tree reports are those At() takes.
        btTriangleIndexVertexArray triangles(Count(indices_) / 3, reinterpret_cast<int*>(indices_.data()),
                                             3 * sizeof(int), Count(positions_), &positions_[0].x, sizeof(Vec3));
        tree_ = std::make_unique<btOptimizedBvh>();
        tree_->build(&triangles, /*useQuantizedAabbCompression=*/true, ToBullet(bounds_.min), ToBullet(bounds_.max));
    }
    return *tree_;
}

std::optional<ShapeHit> TriangleTree::Cast(const Ray& ray, float length) {
    const RaySpan span = Clip(ray, length, Grown(bounds_, kContactDistance));
    if (span.Empty()) return {};

    std::optional<ShapeHit> nearest;
    auto test = [&](int index) {
        if (const auto hit = CastAtTriangle(ray, nearest ? nearest->distance : length, At(index))) {
            nearest = {hit->distance, hit->normal, index};
        }
    };
    const Vec3 from = ray.At(span.enter);
    const Vec3 to = ray.At(span.leave);

    // A box is the quicker search, unless it is long in two directions.
    constexpr float kNarrow = 1;  // m
    const Vec3 reach = glm::abs(to - from);
    if ((reach.x > kNarrow) + (reach.y > kNarrow) + (reach.z > kNarrow) < 2) {
        ForEachNear(Grown({glm::min(from, to), glm::max(from, to)}, kSeamWidth), test);
    } else {
        Visitor visitor(test);
        Tree().reportRayOverlappingNodex(&visitor, ToBullet(from), ToBullet(to));
    }
    return nearest;
}

const std::vector<Vec3>& TriangleTree::Outline() {
    if (!outline_.empty()) return outline_;
    constexpr int kSide = 5;  // of the lattice of directions in which the farthest point is taken
    const Vec3 size = glm::max(bounds_.Size(), kHullMargin);
    for (int i = 0; i < kSide * kSide * kSide; ++i) {
        // Divided by the size, so that a long thin mesh is sampled as evenly as a cube. For i = 7
        // the lattice gives (2, 1, 0), and less 2 that is (0, -1, -2).
        const Vec3 direction = Vec3(glm::ivec3(i % kSide, i / kSide % kSide, i / kSide / kSide) - kSide / 2) / size;
        const auto reach = [&](std::uint32_t index) { return Dot(positions_[index], direction); };
        const Vec3& farthest = positions_[std::ranges::max(indices_, {}, reach)];
        if (std::ranges::count(outline_, farthest) == 0) outline_.push_back(farthest);
    }
    return outline_;
}

MeshShape::MeshShape(std::shared_ptr<TriangleTree> tree, const Vec3& scale, bool convex)
    : tree_(std::move(tree)), scale_(scale), convex_(convex) {
    rounding = kHullMargin;
    bounds = Scaled(tree_->GetBounds(), scale);
}

MeshShape::~MeshShape() = default;

std::optional<ShapeHit> MeshShape::Cast(const Ray& ray, float length) const {
    // The direction is not made unit length again, so the distance holds in both spaces: at scale
    // 2 a wall 10 away is 5 away in the mesh, and 5 / 0.5 is 10 again.
    std::optional<ShapeHit> hit = tree_->Cast({ray.origin / scale_, ray.direction / scale_}, length);
    if (hit) hit->normal = glm::normalize(hit->normal / scale_);
    return hit;
}

std::span<const Vec3> MeshShape::Corners() {
    if (corners_.empty()) {
        for (const Vec3& point : tree_->Outline()) corners_.push_back(point * scale_);
    }
    return corners_;
}

btConvexShape& MeshShape::Convex() {
    if (!hull_) {
        hull_ = std::make_unique<btConvexHullShape>(&Corners()[0].x, Count(Corners()), sizeof(Vec3));
        hull_->setMargin(kHullMargin);
    }
    return *hull_;
}

}  // namespace marvek::physics
