/*
 * Plans one job for each row of the "roads" table, and one more that lists the points where roads
 * end. A road's job makes a `RoadLayout` from the row, passes one `Landscape` through a fixed list
 * of steps, then adds water, glow and the navigator map, which read what the steps have left. Only
 * then is the landscape written, and after it a scene that takes it in as a template by its path.
 */
#include "bake/roads/road_map.h"
#include "bake/scenery/navigator_map.h"
#include "bake/scenery/settlement_glow.h"
#include "bake/scenery/waterside.h"

namespace marvek {
namespace {

Json SceneOf(const RoadLayout& layout, const std::string& landscape) {
    const auto unpacked = [](const char* path) { return Json::Object({{"template", path}, {"unpack", true}}); };
    Json driving = unpacked("Driving/Scene");
    driving["overrides"]["GameControl"]["components"]["GameControl"] =
        Json::Object({{"caption_en", layout.Row().At("EN")}, {"caption_ru", layout.Row().At("RU")}});
    return Json::Object(
        {{"objects", Json::Array({Json::Object({{"template", "World/Sky"}}), Json::Object({{"template", landscape}}),
                                  TrafficRoad(layout), unpacked("Traffic/Scene"), driving})}});
}

/// Empty on a dry map.
Rect WaterArea(const RoadLayout& layout) {
    constexpr float kRiverValley = 520;  // m
    const Rect all = layout.Area();
    // A river comes first and floods only a strip across the map: with the river at 1000, from 740
    // to 1260. Without one, a water level floods the whole area.
    if (const auto river = layout.Station("river"))
        return {{all.position.x, *river - kRiverValley / 2}, {all.size.x, kRiverValley}};
    return layout.WaterLevel() ? all : Rect{};
}

/// On the near bank of a river, left of the bridge; into a sea from its beach, by the village or else halfway along.
void AddLandingStage(Landscape& land, const RoadLayout& layout) {
    constexpr float kBesideBridge = 45, kLength = 24, kFurthest = 300;  // m
    const auto level = layout.WaterLevel();
    if (!level) return;
    const auto ashore = [&](Vec2 place) { return land.Ground().HeightAt(place) >= *level + 0.4f; };
    if (const auto river = layout.Station("river")) {
        // The search starts at the river's middle and goes back 1 m at a time until the ground is
        // 0.4 m above the water, or one leg has been covered.
        Vec2 shore = layout.Beside(*river, -kBesideBridge);
        while (shore.y > *river - RoadLayout::kLeg && !ashore(shore)) shore.y -= 1;
        AddLanding(land, shore, 0, kLength, *level);
        return;
    }
    const float station = layout.Station("village").value_or(layout.Length() / 2), side = layout.Number("sea");
    const auto waterside = [&](float along) {
        // Starts clear of the road and goes out 1 m at a time to the water's edge, giving up at
        // 300 m.
        float out = layout.Kind().width;
        while (out < kFurthest && ashore(layout.Beside(along, side * out))) ++out;
        return out;
    };
    const float yaw = layout.HeadingAt(station) + 90 * side;
    AddLanding(land, layout.Beside(station, side * (waterside(station) - 2)), yaw, kLength, *level);
    // Beside it, boats are drawn up on the beach, their bows to the sea and their keels in the sand.
    for (const float along : {-40.0f, -28.0f, 35.0f}) {
        // `along` is also the boat's turn in degrees, so that the three do not lie parallel.
        const Vec2 place = layout.Beside(station + along, side * (waterside(station + along) - 6));
        const Vec3 keel = land.Ground().OnGround(place) + kUp * 0.35f;
        land.AddObject(Json::Object(
            {{"template", "Water/Boat"}, {"position", keel}, {"rotation", Vec3(-6, yaw + along, 9 * side)}}));
        // The template draws the boat, so only its solid box is added here; the box shares the
        // boat's yaw but not its tilt.
        land.BuildAt({.solids = {{{-1, -0.5f, -2.8f}, {1, 1.8f, 3.2f}}}}, keel, yaw + along);
    }
}

void BakeRoadMap(Job& job, const Json& row) {
    // A new column has to be named here as well as in the step that reads it.
    row.AllowOnly({"scene",   "EN",    "RU",   "ends",  "kind",     "seed",       "legs",    "bends", "grade",
                   "hills",   "woods", "firs", "dry",   "left",     "right",      "service", "river", "sea",
                   "village", "town",  "name", "cows",  "rocks",    "sunflowers", "wires",   "crags", "snow",
                   "works",   "grass", "hay",  "start", "backdrop", "belts",      "slabs"});
    // Declared before `land` so that it is destroyed after it: `land` holds functions that refer
    // to it.
    const RoadLayout layout(row, job.Table("route_map"));
    const std::string path = "Roads/" + layout.Scene();
    Landscape land(path, layout.Ground(), [&](Vec2 place) { return DrynessAt(layout, place); });
    // The order matters: `AddVillagers`, for one, leaves out waypoints on built ground, so the
    // houses must stand by then.
    for (const auto step :
         {AddWaysInAndOut, DressGround, BuildSettlements, FurnishRoad, AddLandingStage, AddPassingProps, AddVillagers,
          BuildFieldSheds, PlantCountry, AddForestBackdrop, PlantShelterBelts, LaySlabRoad})
        step(land, layout);

    const Rect water = WaterArea(layout);
    const bool sea = layout.Number("sea") != 0;
    if (const auto level = layout.WaterLevel()) Flood(job, land, path, "WaterArea1", {water, *level, sea, sea ? 2 : 1});
    AddSettlementGlow(land);
    AddNavigatorMap(job, land, layout.Scene(), [&](Vec2 place) {
        // Low ground outside the flooded rectangle stays dry on the map. The level is tested
        // first, since it may be absent.
        return layout.WaterLevel() && water.Contains(place) && land.Ground().HeightAt(place) < *layout.WaterLevel();
    });
    land.Write(job);
    job.WriteScene(layout.Scene(), SceneOf(layout, path));
}

/// Each point at which a road begins or ends, with its scene, for the travel map and the game's saved progress.
Json MapPoints(const Json& rows) {
    // A point named by two rows gets an entry for each, with a different scene.
    Json points = Json::Array();
    for (const Json& row : rows.Items()) {
        for (const Json& end : row.At("ends").Items())
            points.Push(Json::Object({{"point", end.AsString()}, {"way", row.At("scene").AsString()}}));
    }
    return points;
}

}  // namespace

RECIPE(RoadMaps) {
    for (const Json& row : plan.Table("roads").Items()) {
        // `row` is held by reference, so the plan's table must still be in place when the job
        // runs.
        plan.Add(row.At("scene").AsString(), [&row](Job& job) { BakeRoadMap(job, row); });
    }
    plan.Add("Points",
             [points = MapPoints(plan.Table("roads"))](Job& job) { job.Write("Roads/Points.json", points.Dump()); });
}

}  // namespace marvek
