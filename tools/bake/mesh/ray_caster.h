#pragma once

#include <optional>

#include "bake/mesh/shape.h"

namespace marvek {

/// Answers rays against a shape as it was when this was made, from either side of its faces.
class RayCaster {
public:
    struct Hit {
        Vec3 point;
        Vec3 normal;  ///< of the face's front
        std::uint32_t triangle = 0;
        float distance = 0;
    };

    explicit RayCaster(const Shape& shape);

    /// The nearest hit. The ray's direction has length 1.
    std::optional<Hit> Cast(const Ray& ray, float reach = kInfinity) const;

private:
    struct Face {
        Vec3 corner, side1, side2;
        std::uint32_t triangle;

        Vec3 Center() const { return corner + (side1 + side2) / 3.0f; }
        float DistanceAlong(const Ray& ray) const;
    };

    /// The tree is stored depth first, so a ray that misses a node goes on at `next`.
    struct Node {
        Bounds bounds;
        std::uint32_t firstFace = 0, faceCount = 0, next = 0;
    };

    void AddNode(std::uint32_t first, std::uint32_t count);

    std::vector<Face> faces_;
    std::vector<Node> nodes_;
};

}  // namespace marvek
