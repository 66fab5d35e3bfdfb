/*
 * Builds quads in a mesh's first part. ClearQuads comes before the first AddQuad, since it makes
 * sure that the part exists.
 */
#include "engine/render/effects/quads.h"

namespace marvek {

void ClearQuads(Mesh& mesh) {
    mesh.positions.clear();
    mesh.uvs.clear();
    mesh.colors.clear();
    mesh.parts.resize(1);
    mesh.parts[0].indices.clear();
    mesh.Changed();
}

void AddQuad(Mesh& mesh, const Vec3& corner, const Vec3& right, const Vec3& up, const Color& color, const Rect& uv) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vec2& share : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        mesh.positions.push_back(corner + right * share.x + up * share.y);
        mesh.uvs.push_back(uv.position + uv.size * share);
        mesh.colors.push_back(color);
    }
    // Two triangles share the diagonal from 0 to 2; the second quad adds 4, 5, 6, 4, 6, 7.
    for (const std::uint32_t index : {0, 1, 2, 0, 2, 3}) mesh.parts[0].indices.push_back(first + index);
}

}  // namespace marvek
