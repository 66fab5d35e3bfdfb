/*
 * Converts a shape into a mesh with a part for each material, and hands it to the job.
 * WriteModelTemplate builds on WriteModel, which builds on ToMesh.
 */
#include "bake/mesh/model.h"

#include <stdexcept>

namespace marvek {

Mesh ToMesh(const Shape& shape) {
    Mesh mesh;
    for (const Shape::Vertex& vertex : shape.vertices) {
        mesh.positions.push_back(vertex.position);
        mesh.normals.push_back(vertex.normal);
        mesh.uvs.push_back(vertex.uv);
        mesh.colors.push_back(vertex.color);
    }
    // Every slot gets a part at first, so that `slot` can index the parts directly. Empty ones may
    // go only after the triangles are in.
    for (const std::string& material : shape.materials) mesh.parts.push_back({material, {}});
    for (const auto& [corners, slot] : shape.triangles) {
        std::vector<std::uint32_t>& indices = mesh.parts[slot].indices;
        indices.insert(indices.end(), corners.begin(), corners.end());
    }
    std::erase_if(mesh.parts, [](const Mesh::Part& part) { return part.indices.empty(); });
    return mesh;
}

Json WriteModel(Job& job, const std::string& path, const Shape& shape) {
    const Mesh mesh = ToMesh(shape);
    Json materials = Json::Array();
    for (const Mesh::Part& part : mesh.parts) {
        // Checked before anything is written. Only parts with faces get here, so an unused
        // nameless material does no harm.
        if (part.material.empty()) throw std::invalid_argument(path + " has faces that were never painted");
        // Follows the order of the mesh's parts, so the two lists match one to one.
        materials.Push(part.material);
    }
    job.WriteMesh(path, mesh);
    return Json::Object({{"mesh", path}, {"materials", materials}});
}

void WriteModelTemplate(Job& job, const std::string& path, const Shape& shape) {
    const Json components = Json::Object({{"MeshRenderer", WriteModel(job, path, shape)}});
    job.WriteTemplate(path, Json::Object({{"components", components}}));
}

}  // namespace marvek
