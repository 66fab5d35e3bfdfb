#pragma once

#include "engine/assets/mesh.h"
#include "engine/render/renderer.h"

namespace marvek {

class StaticBatch;

/// Draws a mesh at its object. Renderers with the same mesh and material share a draw call.
class MeshRenderer : public Renderer {
public:
    const Asset<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(Asset<Mesh> mesh);

    /// A mesh that is this renderer's alone, to edit: the shared one is copied the first time that this is asked.
    const Asset<Mesh>& OwnMesh();

    Bounds WorldBounds() const override;
    void Submit(const View& view, DrawQueue& queue) override;

private:
    friend class StaticBatch;

    void Changed() override;

    Asset<Mesh> mesh_;
    bool ownsMesh_ = false;
    Ref<StaticBatch> batch_;

    mutable Bounds bounds_;
    mutable std::optional<std::pair<std::uint32_t, std::uint32_t>> boundsOf_;  ///< versions of the pose and the mesh
};

}  // namespace marvek
