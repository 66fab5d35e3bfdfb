/*
 * Finds the nearest face along a ray with a tree of boxes. The constructor copies the faces, and
 * AddNode sorts them in place so that each node covers one unbroken run of them. Cast walks the
 * nodes in storage order without a stack, and shortens its reach at each hit so that boxes further
 * off drop out.
 */
#include "bake/mesh/ray_caster.h"

#include <span>

namespace marvek {
namespace {

constexpr std::uint32_t kFacesInLeaf = 4;
constexpr float kEdgeSlack = 1e-5f;  // so that no ray slips between two faces

// Takes the span of the ray within each pair of box sides; the box is touched if the three spans
// overlap between 0 and `reach`.
bool Touches(const Bounds& box, const Vec3& origin, const Vec3& inverseDirection, float reach) {
    const Vec3 a = (box.min - origin) * inverseDirection, b = (box.max - origin) * inverseDirection;
    const Vec3 enter = glm::min(a, b), leave = glm::max(a, b);
    return std::max(std::max(enter.x, enter.y), std::max(enter.z, 0.0f)) <=
           std::min(std::min(leave.x, leave.y), std::min(leave.z, reach));
}

}  // namespace

// Solves for the place in the face as shares `u` and `v` of its two sides. The determinant's sign
// tells which side the ray comes from; dividing by it early makes both sides work alike.
float RayCaster::Face::DistanceAlong(const Ray& ray) const {
    const Vec3 p = Cross(ray.direction, side2);
    const float determinant = Dot(side1, p);
    if (determinant == 0) return kInfinity;
    const Vec3 offset = (ray.origin - corner) / determinant;
    const float u = Dot(offset, p);
    if (u < -kEdgeSlack || u > 1 + kEdgeSlack) return kInfinity;
    const Vec3 q = Cross(offset, side1);
    const float v = Dot(ray.direction, q), distance = Dot(side2, q);
    return v >= -kEdgeSlack && u + v <= 1 + kEdgeSlack && distance >= 0 ? distance : kInfinity;
}

RayCaster::RayCaster(const Shape& shape) {
    for (const Shape::Triangle& triangle : shape.triangles) {
        const auto at = [&](int i) { return shape.vertices[triangle.corners[i]].position; };
        // The number is stored because AddNode reorders the faces.
        faces_.push_back({at(0), at(1) - at(0), at(2) - at(0), static_cast<std::uint32_t>(faces_.size())});
    }
    if (!faces_.empty()) AddNode(0, faces_.size());
}

void RayCaster::AddNode(std::uint32_t first, std::uint32_t count) {
    const std::span faces = std::span(faces_).subspan(first, count);
    Bounds bounds, centers;
    for (const Face& face : faces) {
        for (const Vec3& side : {Vec3(), face.side1, face.side2}) bounds.Include(face.corner + side);
        centers.Include(face.Center());
    }
    // An index, since the calls below grow `nodes_` and would leave a reference dangling.
    const std::size_t index = nodes_.size();
    const bool leaf = count <= kFacesInLeaf;
    // An inner node has a count of 0, so Cast tests no faces there.
    nodes_.push_back({{bounds.min - kEdgeSlack, bounds.max + kEdgeSlack}, first, leaf ? count : 0});
    if (!leaf) {
        const Vec3 size = centers.Size();
        const int axis = size.x > std::max(size.y, size.z) ? 0 : (size.y > size.z ? 1 : 2);
        const auto isLow = [&](const Face& face) { return face.Center()[axis] < centers.Center()[axis]; };
        std::uint32_t low = std::partition(faces.begin(), faces.end(), isLow) - faces.begin();
        // If all centres coincide, one side would be empty and the recursion would not end. Five
        // such faces split into 2 and 3.
        if (low == 0 || low == count) low = count / 2;
        AddNode(first, low);
        AddNode(first + low, count - low);
    }
    // The first node after this whole subtree. A root with two leaves gets 3, and its leaves 2 and
    // 3.
    nodes_[index].next = nodes_.size();
}

std::optional<RayCaster::Hit> RayCaster::Cast(const Ray& ray, float reach) const {
    const Vec3 inverseDirection = 1.0f / ray.direction;
    const Face* nearest = nullptr;
    for (std::size_t i = 0; i < nodes_.size();) {
        const Node& node = nodes_[i];
        if (!Touches(node.bounds, ray.origin, inverseDirection, reach)) {
            i = node.next;
            continue;
        }
        for (const Face& face : std::span(faces_).subspan(node.firstFace, node.faceCount)) {
            const float distance = face.DistanceAlong(ray);
            // Also rejects a miss, which is infinite. Of equally near faces, the first one met
            // wins.
            if (distance >= reach) continue;
            reach = distance;
            nearest = &face;
        }
        ++i;
    }
    if (!nearest) return std::nullopt;
    return Hit{ray.At(reach), glm::normalize(Cross(nearest->side1, nearest->side2)), nearest->triangle, reach};
}

}  // namespace marvek
