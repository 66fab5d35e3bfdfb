/*
 * Turns a layer's name into its number by an exact, case-sensitive search of a fixed table.
 */
#include "engine/scene/layers.h"

#include <utility>

namespace marvek::Layer {

std::optional<int> FromName(std::string_view name) {
    static constexpr std::pair<std::string_view, int> kNames[] = {
        {"Default", kDefault}, {"Water", kWater},
        {"UI", kUI},           {"UnderPlant", kUnderPlant},
        {"Grass", kGrass},     {"Road", kRoad},
        {"Player", kPlayer},   {"Terrain", kTerrain},
        {"Wheel", kWheel},     {"Man", kMan},
        {"Trees", kTrees},     {"Zone", kZone},
        {"Traffic", kTraffic}, {"NoIteraction", kNoIteraction},
    };
    // An unlisted name gives an empty result, not 0, which is a real layer: "Trees" gives 17,
    // "trees" gives nothing.
    for (const auto& [known, layer] : kNames) {
        if (known == name) return layer;
    }
    return {};
}

}  // namespace marvek::Layer
