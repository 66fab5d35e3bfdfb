#include <fmt/core.h>

#include "bake/roads/road_map.h"
#include "engine/core/checked.h"

namespace marvek {
namespace {

constexpr float kLoopHalf = 150;        // along the road from the village's middle, m
constexpr float kNearLine = 1.4f;       // beyond the road's edge: between it and the lamps, m
constexpr float kFarLine = 4.4f;        // beyond the lamps, before the garden fences, m
constexpr float kWaypointSpacing = 10;  // m, so that the loop follows the road's bends
constexpr float kRoadBeyondLoop = 80;   // how much of the road a villager watches past the loop's ends, m
constexpr const char* kVillagers[] = {"babushka", "muzhik", "ded", "babushka"};

/// One line of the loop, `offset` m to the right of the centre line, from station `from` to `to`.
void Walk(Json& waypoints, const Landscape& land, const RoadLayout& layout, float from, float to, float offset) {
    const float step = from < to ? kWaypointSpacing : -kWaypointSpacing;
    for (float station = from; step > 0 ? station <= to : station >= to; station += step) {
        const Vec2 place = layout.Beside(station, offset);
        if (land.IsBuiltOn(place, 0.5f)) continue;
        waypoints.Push(Json::Object({{"position", land.Ground().OnGround(place)}}));
    }
}

/// The loop: up one side of the street and down the other, crossing at both ends; by a sea, along the one side with
/// houses, out by the road and back by the gardens.
Json VillageLoop(const Landscape& land, const RoadLayout& layout, float middle) {
    const float edge = layout.Kind().width / 2, sea = layout.Number("sea");
    const float from = middle - kLoopHalf, to = middle + kLoopHalf;
    Json waypoints = Json::Array();
    if (sea != 0) {
        Walk(waypoints, land, layout, from, to, -sea * (edge + kNearLine));
        Walk(waypoints, land, layout, to, from, -sea * (edge + kFarLine));
    } else {
        Walk(waypoints, land, layout, from, to, edge + kNearLine);
        Walk(waypoints, land, layout, to, from, -(edge + kNearLine));
    }
    return waypoints;
}

}  // namespace

void AddVillagers(Landscape& land, const RoadLayout& layout) {
    const auto middle = layout.Station("village");
    if (!middle) return;
    const Json waypoints = VillageLoop(land, layout, *middle);
    if (waypoints.Items().size() < 2) return;
    land.AddObject(Json::Object({{"name", "VillageWalk"}, {"tag", "WaypointBase"}, {"children", waypoints}}));

    Json road = Json::Array();
    for (float station = *middle - kLoopHalf - kRoadBeyondLoop; station <= *middle + kLoopHalf + kRoadBeyondLoop;
         station += kWaypointSpacing) {
        road.Push(layout.Centre(station));
    }
    const auto& points = waypoints.Items();
    const int count = layout.Number("sea") != 0 ? 3 : Count(kVillagers);
    for (int i = 0; i < count; ++i) {
        const Json& at = points[points.size() * i / count];
        land.AddObject(Json::Object(
            {{"name", fmt::format("Villager{}", i + 1)},
             {"template", std::string("Props/") + kVillagers[i]},
             {"position", at.At("position")},
             {"components", Json::Object({{"Pedestrian", Json::Object({{"road", road},
                                                                       {"halfWidth", layout.Kind().width / 2},
                                                                       {"clearance", kNearLine}})}})}}));
    }
}

}  // namespace marvek
