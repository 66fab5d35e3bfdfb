#include "bake/mesh/simplify.h"

#include <meshoptimizer.h>

#include "bake/mesh/solids.h"

namespace marvek {
namespace {

using Indices = std::vector<std::uint32_t>;

/// Collapses edges while the surface moves by less than `error`, a share of the shape's size.
Indices Collapsed(const Shape& shape, const Indices& indices, float error) {
    Indices result(indices.size());
    result.resize(meshopt_simplify(result.data(), indices.data(), indices.size(), &shape.vertices[0].position.x,
                                   shape.vertices.size(), sizeof(Shape::Vertex), 0, error, 0, nullptr));
    return result;
}

}  // namespace

Shape Simplified(const Shape& shape, std::size_t triangles) {
    if (shape.triangles.size() <= triangles) return shape;

    // Creases would pin the edges that they lie on, so vertices are joined by place and the normals are made anew.
    std::vector<Indices> slots(shape.materials.size());
    for (const auto& [corners, slot] : shape.triangles)
        slots[slot].insert(slots[slot].end(), corners.begin(), corners.end());
    for (Indices& indices : slots) {
        if (indices.empty()) continue;
        const Indices apart = indices;
        meshopt_generateShadowIndexBuffer(indices.data(), apart.data(), apart.size(), shape.vertices.data(),
                                          shape.vertices.size(), sizeof(Vec3), sizeof(Shape::Vertex));
    }

    constexpr float kFirstError = 0.001f, kLastError = 0.1f, kErrorGrowth = 1.3f;
    Shape far{shape.vertices, shape.triangles, shape.materials};
    for (float error = kFirstError; error < kLastError && far.triangles.size() > triangles; error *= kErrorGrowth) {
        far.triangles.clear();
        for (std::uint32_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot].empty()) continue;
            const Indices kept = Collapsed(shape, slots[slot], error);
            for (std::size_t i = 0; i < kept.size(); i += 3) far.AddTriangle(kept[i], kept[i + 1], kept[i + 2], slot);
        }
    }
    // Loose scraps do not collapse: the smallest go.
    std::ranges::stable_sort(far.triangles, std::greater(),
                             [&far](auto& face) { return Length(far.AreaNormal(face)); });
    far.triangles.resize(std::min(far.triangles.size(), triangles));
    return far.Crease(kDefaultCrease);
}

}  // namespace marvek
