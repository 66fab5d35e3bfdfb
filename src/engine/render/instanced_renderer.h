#pragma once

#include "engine/render/draw_queue.h"

namespace marvek {

/// Thousands of copies of one thing without an object for each: a forest, a field of grass, the posts of a fence.
/// Each copy is culled and takes its level of detail by itself.
class InstancedRenderer : public Renderer {
public:
    struct Level {
        Asset<Mesh> mesh;
        std::vector<Asset<Material>> materials;  ///< the renderer's when empty
        float distance = kInfinity;              ///< up to which it shows at the default quality, m

        static void Describe(Description<Level>& type);
    };

    /// One copy, in the object's space. In data: [x, y, z, yaw, scale].
    struct Placement {
        Vec3 position;
        float yaw = 0;
        float scale = 1;
    };

    /// Nearest first.
    const std::vector<Level>& Levels() const { return levels_; }
    void SetLevels(std::vector<Level> levels);

    const std::vector<Placement>& Placements() const { return placements_; }
    void SetPlacements(std::vector<Placement> placements);

    Bounds WorldBounds() const override;
    void Submit(const View& view, DrawQueue& queue) override;

private:
    /// The copies on one square of ground, in the world.
    struct Cell {
        Bounds bounds;
        std::vector<DrawQueue::Instance> instances;
        std::vector<Bounds> instanceBounds;
    };

    void RefreshCells() const;

    std::vector<Level> levels_;
    std::vector<Placement> placements_;
    std::vector<Cell> seen_;  ///< for each level, the copies in the view that is being drawn

    mutable std::vector<Cell> cells_;
    mutable Bounds bounds_;
    mutable std::optional<std::uint32_t> cellsPose_;
};

}  // namespace marvek
