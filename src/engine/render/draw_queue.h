#pragma once

#include <span>

#include "engine/assets/mesh.h"
#include "engine/render/renderer.h"

namespace marvek {

/// Collects what one view draws, and orders it into as few draw calls as it can.
/// The meshes and materials that it is given must stay as they are until the view has been drawn.
class DrawQueue {
public:
    /// Where one copy of a mesh stands, as the vertex shader reads it.
    struct Instance {
        std::array<Vec4, 3> rows;  ///< of the matrix into the world
        Vec4 lightmapScaleOffset{1, 1, 0, 0};

        Instance() = default;
        explicit Instance(const Mat4& toWorld);
        Vec3 Position() const { return {rows[0].w, rows[1].w, rows[2].w}; }
        bool Mirrored() const;
    };

    /// What the copies of one draw call have in common.
    struct Look {
        const Material* material;
        const Mesh* mesh;
        int part;
        int lightmap;
        int probe;
        bool receiveShadows;
        bool mirrored;
        const std::vector<Vec4>* joints = nullptr;  ///< of a skinned mesh

        auto operator<=>(const Look&) const = default;
    };

    /// One draw call.
    struct Batch {
        Look look;
        const Asset<Mesh>* mesh;
        int queue;
        float distance;
        Bounds bounds;
        std::size_t first;  ///< in `Instances()`
        std::size_t count;
        std::size_t order;  ///< of adding, which settles ties
    };

    /// Draws each part of `mesh` with the material of the same index; materials beyond the parts draw the last part
    /// again. Shadows, lightmap and reflections are those of `renderer`. `mesh` must be a member, not a temporary.
    void Add(const Renderer& renderer, const Asset<Mesh>& mesh, std::span<const Asset<Material>> materials,
             const Mat4& toWorld, const Bounds& worldBounds);

    /// The same with the renderer's own materials and bounds.
    void Add(const Renderer& renderer, const Asset<Mesh>& mesh, const Mat4& toWorld) {
        Add(renderer, mesh, renderer.SharedMaterials(), toWorld, renderer.WorldBounds());
    }

    /// Many copies, all mirrored or none.
    void Add(const Renderer& renderer, const Asset<Mesh>& mesh, std::span<const Asset<Material>> materials,
             std::span<const Instance> copies, const Bounds& worldBounds);

    /// A mesh that its joints place: `jointRows` holds three rows of a matrix into the world for each.
    void AddSkinned(const Renderer& renderer, const Asset<Mesh>& mesh, const std::vector<Vec4>& jointRows);

    /// Starts again with what `view` sees of `renderers`, in the order of drawing.
    void Collect(const View& view, const std::vector<Renderer*>& renderers);

    const std::vector<Batch>& Batches() const { return batches_; }
    const std::vector<Instance>& Instances() const { return instances_; }

private:
    void Merge();
    static int ProbeFor(const Renderer& renderer, const Material& material, const Bounds& worldBounds);

    const View* view_ = nullptr;
    std::vector<Batch> added_;
    std::vector<Instance> addedInstances_;
    std::vector<Batch> batches_;
    std::vector<Instance> instances_;
};

}  // namespace marvek
