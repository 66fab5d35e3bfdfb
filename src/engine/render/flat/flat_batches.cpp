/*
 * Cuts each polygon to the clip rectangle as it is added and appends it to a single mesh. A new
 * part begins only when the material or texture differs from that of the polygon before, so
 * `looks_` and the mesh's parts grow in step and share their indices. `Flush` draws the parts in
 * that order, then empties everything, including the clip, for the next frame.
 */
#include "engine/render/flat/flat_batches.h"

namespace marvek {
namespace {

using Vertex = DrawList::Vertex;

/// Keeps what lies on one `side` (1 or -1) of `limit` along `axis`.
void Cut(const std::vector<Vertex>& polygon, int axis, float limit, float side, std::vector<Vertex>& kept) {
    kept.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
        const float fromInside = (from.position[axis] - limit) * side, toInside = (to.position[axis] - limit) * side;
        if (fromInside >= 0) kept.push_back(from);
        // A point exactly on the limit was kept above and makes this product 0, so it is not added
        // twice. From 8 to 12 with a limit of 10 and side -1, the distances are 2 and -2, and t is
        // 0.5.
        if (fromInside * toInside < 0) {
            const float t = fromInside / (fromInside - toInside);
            kept.push_back(
                {Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)});
        }
    }
}

}  // namespace

bool FlatBatches::Reaches(const Rect& area) const {
    if (!clip) return true;
    const Vec2 overlap = glm::min(area.Max(), clip->Max()) - glm::max(area.position, clip->position);
    return overlap.x > 0 && overlap.y > 0;
}

std::span<const Vertex> FlatBatches::Clipped(std::span<const Vertex> polygon) {
    if (!clip || std::ranges::all_of(polygon, [&](const Vertex& v) { return clip->Contains(v.position); })) {
        return polygon;
    }
    clipped_.assign(polygon.begin(), polygon.end());
    // The two buffers take turns, and after each axis the result is back in `clipped_`. The span
    // returned lasts until the next polygon is clipped.
    for (int axis = 0; axis < 2; ++axis) {
        Cut(clipped_, axis, clip->position[axis], 1, scratch_);
        Cut(scratch_, axis, clip->Max()[axis], -1, clipped_);
    }
    return clipped_;
}

void FlatBatches::Add(std::span<const Vertex> polygon, const Asset<Material>& material, const Asset<Texture>& texture) {
    polygon = Clipped(polygon);
    if (polygon.size() < 3) return;
    // Only the last look is compared: joining an earlier one would draw this polygon beneath
    // shapes added in between. The look also shares ownership of its texture, which keeps an atlas
    // page alive after the atlas has moved on.
    if (looks_.empty() || looks_.back().material != material || looks_.back().texture != texture) {
        looks_.push_back({material, texture});
        mesh_->parts.emplace_back();
    }

    const auto first = static_cast<std::uint32_t>(mesh_->positions.size());
    for (const Vertex& vertex : polygon) {
        mesh_->positions.emplace_back(vertex.position, 0);
        mesh_->uvs.push_back(vertex.uv);
        mesh_->colors.push_back(vertex.color);
    }
    std::vector<std::uint32_t>& indices = mesh_->parts.back().indices;
    // A fan around the first vertex, right only for convex polygons: four vertices give 0 1 2 and
    // 0 2 3.
    for (std::uint32_t i = 2; i < polygon.size(); ++i) indices.insert(indices.end(), {first, first + i - 1, first + i});
}

void FlatBatches::Flush(ScreenPainter& painter) {
    mesh_->Changed();
    for (int part = 0; part < Count(looks_); ++part) {
        const Look& look = looks_[part];
        if (!look.material && !usual_) usual_ = Material::Create("Flat");
        PropertySet over;
        if (look.texture) over.SetTexture("_MainTex", look.texture);
        painter.Draw(mesh_, look.material ? *look.material : *usual_, {.part = part, .over = &over});
    }
    mesh_->positions.clear();
    mesh_->uvs.clear();
    mesh_->colors.clear();
    mesh_->parts.clear();
    looks_.clear();
    clip.reset();
}

}  // namespace marvek
