/*
 * Bakes each mesh through its object's local-to-world matrix into a single part, which this
 * object's renderer then shows; the materials of the merged objects are not carried over.
 */
#include "world/scenery/combine_meshes.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"

namespace marvek {

void CombineMeshes::OnStart() {
    auto merged = std::make_shared<Mesh>();
    merged->parts.resize(1);
    for (const Ref<MeshRenderer>& renderer : Owner().GetAllInChildren<MeshRenderer>()) {
        if (const Asset<Mesh>& mesh = renderer->SharedMesh()) {
            for (const Mesh::Part& part : mesh->parts) {
                AppendTriangles(*merged, *mesh, part.indices, renderer->Owner().LocalToWorld());
            }
        }
        // Its own mesh is merged too, but its object must stay active to show the result.
        if (&renderer->Owner() != &Owner()) renderer->Owner().SetActive(false);
    }
    merged->Changed();
    Owner().GetOrAdd<MeshRenderer>().SetSharedMesh(merged);
}

COMPONENT(CombineMeshes) {}

}  // namespace marvek
