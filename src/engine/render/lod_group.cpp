/*
 * Sorts renderers into distance levels and tells which level a view should show. `Claim` writes
 * the group and a bit mask of levels into each renderer, and `Renderer::SeenBy` tests that mask
 * against `LevelFor`. Before creation `SetLevels` just stores the levels; afterwards it must
 * disown the old renderers before claiming the new ones.
 */
#include "engine/render/lod_group.h"

#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr std::size_t kMostLevels = 16;

}  // namespace

void LodGroup::SetLevels(std::vector<Level> levels) {
    // Checked before anything changes, so a refused list leaves the group as it was.
    if (levels.size() > kMostLevels) throw DataError(fmt::format("a LodGroup has at most {} levels", kMostLevels));
    if (created_) Disown();
    levels_ = std::move(levels);
    if (created_) Claim();
}

std::size_t LodGroup::LevelFor(const View& view) const {
    const float distance = Distance(view.position, Owner().Position());
    // With levels at 20 and 60 m and a detail of 0.5, the reaches are 10 and 30 m: 15 m gives
    // level 1, and 40 m gives 2, a bit that no renderer has set.
    const auto reaches = [&](const Level& level) { return distance <= level.distance * view.detail; };
    return std::ranges::find_if(levels_, reaches) - levels_.begin();
}

void LodGroup::OnCreate() {
    created_ = true;
    Claim();
}

void LodGroup::Disown() {
    for (const Level& level : levels_) {
        for (const Ref<Renderer>& renderer : level.renderers) {
            if (!renderer) continue;
            renderer->lodGroup_ = {};
            renderer->lodLevels_ = 0;
        }
    }
}

void LodGroup::Claim() {
    for (unsigned bit = 1; Level & level : levels_) {
        // Emptied as it is read, so that levels read back and set again don't gather the same
        // renderers twice.
        for (const Ref<Object>& object : std::exchange(level.objects, {})) {
            if (!object) continue;
            std::ranges::copy(object->GetAllInChildren<Renderer>(Search::All), std::back_inserter(level.renderers));
        }
        for (const Ref<Renderer>& renderer : level.renderers) {
            if (!renderer) continue;
            renderer->lodGroup_ = this;
            // Added to the mask, not assigned: a renderer in levels 0 and 2 ends with 1 | 4 = 5.
            renderer->lodLevels_ |= bit;
            renderer->Changed();
        }
        bit <<= 1;
    }
}

RECORD(LodGroup::Level) {
    FIELDS(distance, renderers, objects);
}

ENGINE_COMPONENT(LodGroup) {
    type.Property("levels", &LodGroup::Levels, &LodGroup::SetLevels);
}

}  // namespace marvek
