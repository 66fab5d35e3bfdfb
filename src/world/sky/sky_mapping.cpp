/*
 * Finds the triangle of the sphere's mesh that holds the point in uv space and applies the same
 * corner weights to its positions. Where none holds it, the vertex nearest in uv stands in.
 */
#include "world/sky/sky.h"

// From the sky's picture onto its sphere.
namespace marvek {
namespace {

/// The weights of the corners that give `point`; not finite for a triangle without area.
Vec3 CornerWeights(const Vec2& point, const Vec2& a, const Vec2& b, const Vec2& c) {
    const auto area = [](const Vec2& u, const Vec2& v) { return u.x * v.y - u.y * v.x; };
    // Ratios of signed areas, so the winding cancels out. For a (1, 0), b (0, 1) and c (0, 0), the
    // point (0.25, 0.5) gives 0.25, 0.5 and 0.25.
    const Vec2 weights = Vec2(area(point - c, b - c), area(a - c, point - c)) / area(a - c, b - c);
    return {weights, 1 - weights.x - weights.y};
}

}  // namespace

Vec3 Sky::UvToWorld(const Vec2& uv) const {
    const Mesh& mesh = *sphere->SharedMesh();
    if (mesh.uvs.empty()) return UvNearestVertexToWorld(uv);
    for (const Mesh::Part& part : mesh.parts) {
        for (std::size_t k = 0; k + 2 < part.indices.size(); k += 3) {
            const std::uint32_t a = part.indices[k], b = part.indices[k + 1], c = part.indices[k + 2];
            const Vec3 weights = CornerWeights(uv, mesh.uvs[a], mesh.uvs[b], mesh.uvs[c]);
            // Put as a negation so that NaN weights are skipped too. A point on an edge counts as
            // inside.
            if (!(weights.x >= 0 && weights.y >= 0 && weights.z >= 0)) continue;
            return sphere->Owner().PointToWorld(mesh.positions[a] * weights.x + mesh.positions[b] * weights.y +
                                                mesh.positions[c] * weights.z);
        }
    }
    return UvNearestVertexToWorld(uv);
}

Vec3 Sky::UvNearestVertexToWorld(const Vec2& uv) const {
    const Mesh& mesh = *sphere->SharedMesh();
    const auto nearest = std::ranges::min_element(mesh.uvs, {}, [&](const Vec2& own) { return Distance(own, uv); });
    const Vec3 local = nearest == mesh.uvs.end() ? Vec3() : mesh.positions[nearest - mesh.uvs.begin()];
    return sphere->Owner().PointToWorld(local);
}

}  // namespace marvek
