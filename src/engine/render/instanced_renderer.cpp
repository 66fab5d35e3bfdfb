/*
 * Draws many copies of a few meshes without an object for each. RefreshCells sorts the copies into
 * squares of ground and keeps their world matrices and bounds until the object's pose, the levels
 * or the placements change. Submit rejects whole squares first, then single copies, and queues the
 * remaining ones together by level of detail.
 */
#include "engine/render/instanced_renderer.h"

#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr float kCellSize = 64;  // m

}  // namespace

// Read and Write must keep the same order of the five numbers, or saved placements would come back
// scrambled.
template <>
struct Codec<InstancedRenderer::Placement> {
    static void Read(InstancedRenderer::Placement& placement, const Json& json, const Links& links) {
        std::array<float, 5> numbers;
        ReadValue(numbers, json, links);
        placement = {{numbers[0], numbers[1], numbers[2]}, numbers[3], numbers[4]};
    }
    static Json Write(const InstancedRenderer::Placement& placement) {
        const auto& [position, yaw, scale] = placement;
        return Json::Array({position.x, position.y, position.z, yaw, scale});
    }
};

void InstancedRenderer::SetLevels(std::vector<Level> levels) {
    levels_ = std::move(levels);
    // An empty pose equals no version, so the next use rebuilds the cells. Levels matter here
    // because their meshes decide the bounds of each copy.
    cellsPose_.reset();
}

void InstancedRenderer::SetPlacements(std::vector<Placement> placements) {
    placements_ = std::move(placements);
    cellsPose_.reset();
}

Bounds InstancedRenderer::WorldBounds() const {
    RefreshCells();
    return bounds_;
}

void InstancedRenderer::Submit(const View& view, DrawQueue& queue) {
    RefreshCells();
    const int layer = Owner().Layer();
    // Gives the first level that reaches this far, or `levels_.size()` when none does. With levels
    // up to 20 and 60 m and a detail of 1, 15 m gives 0, 40 m gives 1 and 80 m gives 2, which is
    // not drawn. This needs the levels sorted nearest first.
    const auto levelAt = [&](float distance) {
        const auto reaches = [&](const Level& level) { return distance <= level.distance * view.detail; };
        return static_cast<std::size_t>(std::ranges::find_if(levels_, reaches) - levels_.begin());
    };

    seen_.resize(levels_.size());
    for (Cell& seen : seen_) {
        // Clearing keeps the memory, so later views seldom have to allocate.
        seen.instances.clear();
        seen.bounds = {};
    }
    for (const Cell& cell : cells_) {
        if (!view.Sees(cell.bounds, layer) || levelAt(view.DistanceTo(cell.bounds)) == levels_.size()) continue;
        for (std::size_t i = 0; i < cell.instances.size(); ++i) {
            // Copies in one square may take different levels, since each is measured from its own
            // position.
            const std::size_t level = levelAt(Distance(view.position, cell.instances[i].Position()));
            if (level == levels_.size() || !view.Sees(cell.instanceBounds[i], layer)) continue;
            seen_[level].instances.push_back(cell.instances[i]);
            seen_[level].bounds.Include(cell.instanceBounds[i]);
        }
    }
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        const Level& level = levels_[i];
        queue.Add(*this, level.mesh, level.materials.empty() ? SharedMaterials() : level.materials, seen_[i].instances,
                  seen_[i].bounds);
    }
}

void InstancedRenderer::RefreshCells() const {
    // The exchange stores the current version and returns the old one, so a second call with the
    // same pose ends here.
    if (std::exchange(cellsPose_, Owner().PoseVersion()) == Owner().PoseVersion()) return;
    Bounds meshBounds;
    for (const Level& level : levels_) {
        // Joins the meshes of all levels, so that a copy's bounds hold whichever level is drawn.
        if (level.mesh) meshBounds.Include(level.mesh->GetBounds());
    }

    cells_.clear();
    bounds_ = {};
    std::map<std::pair<int, int>, Cell> squares;
    for (const auto& [position, yaw, scale] : placements_) {
        const Mat4 toWorld = Owner().LocalToWorld() * Compose(position, AngleAxis(yaw, kUp), Vec3(scale));
        // Squares are laid out in the object's space, so turning the object does not regroup its
        // copies. Rounding down matters below zero: x = -10 falls in square -1 and x = 10 in
        // square 0, where truncating would put both in 0.
        Cell& cell = squares[{FloorToInt(position.x / kCellSize), FloorToInt(position.z / kCellSize)}];
        cell.instances.emplace_back(toWorld);
        // Adds one entry to each list for every copy, so both share the same index, as Submit
        // expects.
        cell.bounds.Include(cell.instanceBounds.emplace_back(meshBounds.Transformed(toWorld)));
    }
    for (auto& [square, cell] : squares) bounds_.Include(cells_.emplace_back(std::move(cell)).bounds);
}

RECORD(InstancedRenderer::Level) {
    FIELDS(mesh, materials, distance);
}

ENGINE_COMPONENT(InstancedRenderer) {
    type.Extends<Renderer>();
    // Loading goes through the setters too, which is what marks the cells as out of date.
    type.Property("levels", &InstancedRenderer::Levels, &InstancedRenderer::SetLevels);
    type.Property("placements", &InstancedRenderer::Placements, &InstancedRenderer::SetPlacements);
}

}  // namespace marvek
