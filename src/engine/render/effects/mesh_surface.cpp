/*
 * Stores running sums of triangle areas, which Pick searches with a random share of the total.
 * Pick needs at least one triangle, so callers check Empty first.
 */
#include "engine/render/effects/mesh_surface.h"

namespace marvek {
namespace {

std::pair<Vec3, Vec3> EdgesOf(const Mesh& mesh, const std::uint32_t* indices) {
    const Vec3& corner = mesh.positions[indices[0]];
    return {mesh.positions[indices[1]] - corner, mesh.positions[indices[2]] - corner};
}

}  // namespace

MeshSurface::MeshSurface(const Mesh& mesh) : mesh_(mesh) {
    float areaSoFar = 0;
    for (const Mesh::Part& part : mesh.parts) {
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const auto [first, second] = EdgesOf(mesh, &part.indices[i]);
            const float area = Length(Cross(first, second)) / 2;
            // Flat triangles are left out, as they have no normal to return.
            if (area > 0) triangles_.push_back({areaSoFar += area, &part.indices[i]});
        }
    }
}

Ray MeshSurface::Pick(Random& random) const {
    const float area = random.Value() * triangles_.back().areaSoFar;
    // Areas 1 and 3 give sums 1 and 4, so a draw of 2.5 finds the second.
    const std::uint32_t* indices = std::ranges::lower_bound(triangles_, area, {}, &Triangle::areaSoFar)->indices;
    const auto [first, second] = EdgesOf(mesh_, indices);
    Vec2 along{random.Value(), random.Value()};
    // Folds the parallelogram's far half back: (0.9, 0.4) becomes (0.1, 0.6).
    if (along.x + along.y > 1) along = 1.0f - along;
    return {mesh_.positions[indices[0]] + first * along.x + second * along.y, glm::normalize(Cross(first, second))};
}

}  // namespace marvek
