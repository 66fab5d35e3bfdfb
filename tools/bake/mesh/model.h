#pragma once

#include "bake/mesh/shape.h"
#include "bake/recipe.h"
#include "engine/assets/mesh.h"

namespace marvek {

/// One part for each material that is in use, in the order in which the shape first met them.
Mesh ToMesh(const Shape& shape);

/// Writes the shape as the mesh at `path`, and returns the fields of a MeshRenderer that shows it.
Json WriteModel(Job& job, const std::string& path, const Shape& shape);

/// The same, and a template of that path which shows it.
void WriteModelTemplate(Job& job, const std::string& path, const Shape& shape);

}  // namespace marvek
