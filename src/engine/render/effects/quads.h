#pragma once

#include "engine/assets/mesh.h"

namespace marvek {

/// Leaves `mesh` with one empty part, keeps its memory, and marks it as changed.
void ClearQuads(Mesh& mesh);

/// Adds a parallelogram from its lower left `corner`, as seen from its front.
void AddQuad(Mesh& mesh, const Vec3& corner, const Vec3& right, const Vec3& up, const Color& color,
             const Rect& uv = {{0, 0}, {1, 1}});

}  // namespace marvek
