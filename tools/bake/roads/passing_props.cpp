#include "bake/roads/road_map.h"

namespace marvek {
namespace {

constexpr float kFlightHeight = 90, kFlightHalfWidth = 1200;  // above the road, and to each side of it, m
constexpr float kFlightAhead = 450;                           // of the gate, where it crosses the road, m
constexpr float kFlightGateWidth = 40;                        // across the road, m
constexpr float kFenceSection = 2.5f, kFenceRun = 8;          // m; sections in a run
constexpr float kFenceBeyondVillage = 240;                    // from the village's middle along the road, m
constexpr float kFenceFromEdge = 4;                           // m

Json At(const std::string& name, const Vec3& position, float yaw) {
    return Json::Object({{"name", name}, {"position", position}, {"rotation", Vec3(0, yaw, 0)}});
}

/// Once on each visit, when the first car passes the gate a third of the way along, an aircraft crosses the road high
/// up ahead of it, where a driver sees it against the sky.
void RouteAnAircraft(Landscape& land, const RoadLayout& layout) {
    const float station = layout.Length() * 0.3f, heading = layout.HeadingAt(station);
    const Vec3 centre = layout.Centre(station);
    const float crossing = std::min(station + kFlightAhead, layout.Length());
    const Vec3 over = layout.Centre(crossing) + kUp * kFlightHeight;
    const Vec3 across = Euler({0, layout.HeadingAt(crossing) + 90, 0}) * kForward * kFlightHalfWidth;
    Json gate = At("AircraftGate", centre, heading);
    gate["layer"] = Layer::kZone;
    gate["components"]["BoxCollider"] =
        Json::Object({{"center", Vec3(0, 5, 0)}, {"size", Vec3(kFlightGateWidth, 10, 4)}, {"isTrigger", true}});
    gate["components"]["PlaneTrigger"] =
        Json::Object({{"plane", "Scenery/Aircraft"}, {"from", "../Aloft"}, {"to", "../Beyond"}});
    // It climbs a little as it goes, from one side of the map to the other.
    const Json aloft = At("Aloft", over + across, 0);
    const Json beyond = At("Beyond", over - across + kUp * 40.0f, 0);
    land.AddObject(Json::Object({{"name", "Flight"}, {"children", Json::Array({gate, aloft, beyond})}}));
}

/// Board fences along the fields at both ends of a village, which a car knocks over.
void FenceTheFields(Landscape& land, const RoadLayout& layout) {
    const auto middle = layout.Station("village");
    if (!middle) return;
    const float offset = layout.Kind().width / 2 + kFenceFromEdge;
    for (const float way : {-1.0f, 1.0f}) {
        for (const float side : {-1.0f, 1.0f}) {
            if (side == layout.Number("sea")) continue;
            for (int section = 0; section < kFenceRun; ++section) {
                const float station = *middle + way * (kFenceBeyondVillage + kFenceSection * (section + 0.5f));
                const Vec2 place = layout.Beside(station, side * offset);
                if (land.Ground().Clearance(place) < 1.5f || land.IsBuiltOn(place, 1)) continue;
                // Its boards run along the road.
                Json fence = At("FieldFence", land.Ground().OnGround(place), layout.HeadingAt(station) + 90);
                fence["template"] = "Scenery/FieldFence";
                land.AddObject(std::move(fence));
            }
        }
    }
}

}  // namespace

void AddPassingProps(Landscape& land, const RoadLayout& layout) {
    RouteAnAircraft(land, layout);
    FenceTheFields(land, layout);
}

}  // namespace marvek
