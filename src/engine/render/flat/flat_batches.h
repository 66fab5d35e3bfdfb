#pragma once

#include "engine/assets/mesh.h"
#include "engine/render/flat/draw_list.h"
#include "engine/render/screen_pass.h"

namespace marvek {

/// Clips polygons that are given in pixels, and gathers them into one mesh with a part for each draw call.
class FlatBatches {
public:
    using Vertex = DrawList::Vertex;

    std::optional<Rect> clip;

    /// False when nothing inside `area` can show.
    bool Reaches(const Rect& area) const;

    /// `polygon` is convex. A null material is the usual one; a null texture leaves the material its own.
    void Add(std::span<const Vertex> polygon, const Asset<Material>& material, const Asset<Texture>& texture);

    void Flush(ScreenPainter& painter);

private:
    struct Look {
        Asset<Material> material;
        Asset<Texture> texture;
    };

    std::span<const Vertex> Clipped(std::span<const Vertex> polygon);

    Asset<Mesh> mesh_ = std::make_shared<Mesh>();
    std::vector<Look> looks_;  ///< one for each part
    Asset<Material> usual_;
    std::vector<Vertex> clipped_, scratch_;
};

}  // namespace marvek
