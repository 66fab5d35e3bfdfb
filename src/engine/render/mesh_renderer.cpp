/*
 * Draws one mesh at its object's pose and caches its world bounds. A change of mesh or materials,
 * or disabling, arrives at `Changed`, which takes the renderer out of its static batch.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/draw_queue.h"
#include "engine/render/static_batch.h"
#include "engine/scene/describe.h"

namespace marvek {

void MeshRenderer::SetSharedMesh(Asset<Mesh> mesh) {
    if (mesh == mesh_) return;
    mesh_ = std::move(mesh);
    ownsMesh_ = false;
    // Another mesh may have the same version number, so the versions alone wouldn't show the swap.
    boundsOf_.reset();
    Changed();
}

const Asset<Mesh>& MeshRenderer::OwnMesh() {
    if (!ownsMesh_) SetSharedMesh(mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>());
    // Set after the swap, since `SetSharedMesh` clears it.
    ownsMesh_ = true;
    return mesh_;
}

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh_) return {};
    const std::pair versions(Owner().PoseVersion(), mesh_->Version());
    // The bounds are worked out again when the pose or the mesh has a new version; an empty
    // `boundsOf_` differs from any pair, so the first call computes them.
    if (std::exchange(boundsOf_, versions) != versions)
        bounds_ = mesh_->GetBounds().Transformed(Owner().LocalToWorld());
    return bounds_;
}

void MeshRenderer::Submit(const View&, DrawQueue& queue) {
    queue.Add(*this, mesh_, Owner().LocalToWorld());
}

void MeshRenderer::Changed() {
    if (batch_) batch_->Release(*this);
}

ENGINE_COMPONENT(MeshRenderer) {
    type.Extends<Renderer>();
    type.Property("mesh", &MeshRenderer::SharedMesh, &MeshRenderer::SetSharedMesh);
}

}  // namespace marvek
