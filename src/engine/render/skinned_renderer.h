#pragma once

#include "engine/assets/mesh.h"
#include "engine/render/renderer.h"

namespace marvek {

/// Draws a mesh that bends with a skeleton. Each joint of the mesh follows the object of its name; the renderer's own
/// pose plays no part.
class SkinnedRenderer final : public Renderer {
public:
    Asset<Mesh> mesh;
    Ref<Object> skeleton;  ///< the bones are under this; by default the renderer's parent

    /// Where a vertex of the mesh is now, in the world.
    Vec3 SkinnedPosition(int vertex) const;

    Bounds WorldBounds() const override;
    void Submit(const View& view, DrawQueue& queue) override;
    void OnCreate() override;

private:
    struct Bone {
        Ref<Object> object;
        float reach = 0;  ///< to the furthest vertex that it moves
    };

    Mat4 JointMatrix(std::size_t joint) const;

    std::vector<Bone> bones_;
    std::vector<Vec4> jointRows_;
};

}  // namespace marvek
