#pragma once

#include "engine/render/mesh_renderer.h"

namespace marvek {

/// Merges the mesh renderers under its object into one mesh for each material and patch of ground, so that a village
/// of different houses takes a few draw calls. The object may move as a whole; what is under it must stand still.
///
/// Blended and lightmapped renderers and those of a `LodGroup` stay as they are. Switching a merged renderer off or
/// changing its mesh or materials takes it out of the batch.
class StaticBatch : public Renderer {
public:
    float patchSize = 150;  ///< m; patches are culled one by one

    Bounds WorldBounds() const override;
    bool SeenBy(const View& view) const override;
    void Submit(const View& view, DrawQueue& queue) override;

    void OnLateFrame() override;
    void OnDisable() override;

private:
    friend class MeshRenderer;

    struct Patch {
        std::vector<std::pair<Ref<MeshRenderer>, int>> parts;  ///< renderers, each with a material slot
        Asset<Material> material;
        Bounds bounds;     ///< in the batch's space
        Asset<Mesh> mesh;  ///< made when it is first seen
    };

    static bool CanMerge(const MeshRenderer& renderer);
    void Gather();
    void Release(MeshRenderer& renderer);
    void Merge(Patch& patch) const;

    std::vector<Patch> patches_;
    Bounds bounds_;
    bool gathered_ = false;
};

}  // namespace marvek
