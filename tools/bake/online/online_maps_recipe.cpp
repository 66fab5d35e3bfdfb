#include <fmt/core.h>

#include "bake/backgrounds/grounds.h"
#include "bake/online/online_landscapes.h"
#include "bake/online/room_props.h"
#include "bake/scenery/proving_ground.h"
#include "engine/core/checked.h"
#include "engine/core/geometry.h"
#include "engine/core/rotation.h"
#include "engine/core/text.h"
#include "engine/scene/layers.h"
#include "online/messages/network_id.h"

// The maps of the online rooms, from tables/online_maps.json: for each, what the room's players meet there (start
// points, the start lights, the race's places, stars and chickens, a drag strip, a gate and a ball) and the facts of
// it that the room server reads, "Rooms/<map>", both from the same rows and from the templates that they place.
namespace marvek {
namespace {

using namespace room_props;

constexpr float kStartAbove = 0.3f;  ///< a car is set down this far above the ground, m
constexpr int kStarts = 10;

constexpr const char* kGate = "Doors/SwingGate";
constexpr const char* kFence = "Scenery/FieldFence";
constexpr const char* kBall = "Race/Ball";
constexpr const char* kBonus = "Race/Bonus";
constexpr const char* kChicken = "Race/Chicken";
constexpr float kFenceSection = 2.5f;  ///< m, of one "Scenery/FieldFence"

struct Scenery {
    std::function<GroundPlan()> ground;
    std::function<void(Job&, const std::string&)> bake;  ///< empty where another recipe makes the place
    std::string landscape;  ///< the template, where it is not the map's own "Backgrounds/<map>/Scenery"
};

const std::map<std::string, Scenery>& Sceneries() {
    static const std::map<std::string, Scenery> sceneries{
        {"raceway", {RacewayGround, BakeRaceway}},
        {"airfield", {AirfieldGround, BakeAirfield}},
        {"river", {RiverGround, BakeRiver}},
        {"hole_plain", {HolePlainGround, BakeHolePlain}},
        {"proving_ground", {ProvingGroundPlan, {}, "Tracks/Polygon"}},
        {"great_square", {GreatSquareGround}},
        {"boulevard", {BoulevardGround}},
        {"circuit", {CircuitGround}},
        {"spit", {SpitGround}},
    };
    return sceneries;
}

const Scenery& SceneryOf(const Json& row) {
    const std::string& name = row.At("scenery").AsString();
    const auto found = Sceneries().find(name);
    if (found == Sceneries().end()) throw std::invalid_argument("no scenery is called " + name);
    return found->second;
}

/// The top of what a car stands on: paving lies a little above the terrain, and a bridge high over it.
Vec3 OnTop(const GroundPlan& ground, const Vec2& place) {
    return {place.x, ground.PavingHeight(place).value_or(ground.HeightAt(place)), place.y};
}

Vec2 PlaceOf(const Json& item) {
    const Json::ItemList& numbers = item.Items();
    if (numbers.size() < 2) throw std::invalid_argument("a place needs x and z");
    return {numbers[0].AsFloat(), numbers[1].AsFloat()};
}

float YawOf(const Json& item) {
    const Json::ItemList& numbers = item.Items();
    return numbers.size() > 2 ? numbers[2].AsFloat() : 0.0f;
}

struct Spot {
    Vec3 position;
    float yaw = 0;
};

/// Rows of `columns` behind the first, each column a little behind the one to its left if `stagger` says so.
std::vector<Spot> StartGrid(const Json& grid, const GroundPlan& ground) {
    grid.AllowOnly({"at", "yaw", "columns", "across", "behind", "stagger"});
    const Vec2 front = PlaceOf(grid.At("at"));
    const float yaw = grid.At("yaw").AsFloat(), across = grid.At("across").AsFloat(),
                behind = grid.At("behind").AsFloat();
    const float stagger = grid.Find("stagger") ? grid.At("stagger").AsFloat() : 0.0f;
    const int columns = grid.At("columns").AsInt();
    std::vector<Spot> spots;
    for (int slot = 0; slot < kStarts; ++slot) {
        const int column = slot % columns, row = slot / columns;
        const Vec3 offset((column - (columns - 1) / 2.0f) * across, 0, -(row * behind + column * stagger));
        const Vec3 flat = Vec3(front.x, 0, front.y) + AngleAxis(yaw, kUp) * offset;
        spots.push_back({OnTop(ground, OnMap(flat)) + kUp * kStartAbove, yaw});
    }
    return spots;
}

Json Placed(const std::string& name, const Vec3& position, float yaw = 0) {
    Json object = Json::Object({{"name", name}, {"position", position}});
    if (yaw != 0) object["rotation"] = Vec3(0, yaw, 0);
    return object;
}

Json FromTemplate(const std::string& name, const std::string& path, const Vec3& position, float yaw = 0) {
    Json object = Placed(name, position, yaw);
    object["template"] = path;
    return object;
}

/// Everything of one map that stands on its ground, worked out once for the scene and the facts alike.
struct MapLayout {
    std::string map;
    std::vector<Spot> starts;
    std::vector<Vec3> places;
    std::vector<int> bonuses;  ///< the place of each star at first
    std::vector<Spot> chickens;
    std::vector<Spot> ramps;
    std::optional<Spot> gate;
    std::optional<Vec3> ball, hole;
    float roadWidth = 0;  ///< what the gate and its fences close, m
    std::optional<Rect> walls;
    std::vector<std::pair<Vec3, Vec3>> dragLanes;  ///< start and finish

    MapLayout(const Json& row, const GroundPlan& ground, float ballRadius) : map(row.At("map").AsString()) {
        const auto spot = [&](const Json& item, float above = 0) {
            return Spot{OnTop(ground, PlaceOf(item)) + kUp * above, YawOf(item)};
        };
        starts = StartGrid(row.At("start"), ground);
        for (const Json& place : row.At("places").Items()) places.push_back(spot(place).position);
        for (const Json& bonus : row.At("bonuses").Items(3)) {
            bonuses.push_back(bonus.AsInt());
            if (bonuses.back() < 0 || bonuses.back() >= Count(places))
                throw std::invalid_argument(map + " puts a star on no place");
        }
        if (places.size() <= 3) throw std::invalid_argument(map + " needs more places than stars");
        if (const Json* list = row.Find("chickens")) {
            for (const Json& chicken : list->Items(7)) chickens.push_back(spot(chicken));
        }
        if (const Json* list = row.Find("ramps")) {
            for (const Json& ramp : list->Items()) ramps.push_back(spot(ramp));
        }
        if (const Json* at = row.Find("gate")) {
            at->AllowOnly({"at", "road"});
            gate = spot(at->At("at"));
            roadWidth = at->At("road").AsFloat();
        }
        if (const Json* at = row.Find("ball")) ball = spot(*at, ballRadius).position;
        if (const Json* at = row.Find("hole")) hole = at->AsVec3();
        if (const Json* at = row.Find("walls")) {
            const Vec4 corners = at->AsVec4();
            walls = Rect{{corners.x, corners.y}, {corners.z - corners.x, corners.w - corners.y}};
        }
        if (const Json* lanes = row.Find("drag")) {
            for (const Json& lane : lanes->Items()) {
                const Json::ItemList& numbers = lane.Items(3);
                const Vec2 start(numbers[0].AsFloat(), numbers[1].AsFloat());
                dragLanes.emplace_back(OnTop(ground, start), OnTop(ground, {start.x, numbers[2].AsFloat()}));
            }
        }
    }

    std::string Folder() const { return "Backgrounds/" + map; }
};

/// Walls that nobody sees, round a place that has no fence of its own.
Json Walls(const Rect& area) {
    constexpr float kThickness = 4, kHeight = 120;  // m
    Json walls = Json::Array();
    const Vec2 middle = area.Center(), size = area.size + 2 * kThickness;
    for (const float side : {-1.0f, 1.0f}) {
        Json across = Placed("Wall", {middle.x, 0, middle.y + side * (area.size.y + kThickness) / 2});
        across["components"]["BoxCollider"] = Json::Object({{"size", Vec3(size.x, kHeight, kThickness)}});
        Json along = Placed("Wall", {middle.x + side * (area.size.x + kThickness) / 2, 0, middle.y});
        along["components"]["BoxCollider"] = Json::Object({{"size", Vec3(kThickness, kHeight, size.y)}});
        walls.Push(across);
        walls.Push(along);
    }
    return Json::Object({{"name", "Walls"}, {"children", walls}});
}

/// A template of the game's content, as it is written.
Json ReadTemplate(Job& job, const std::string& path) {
    return Json::Parse(job.Read("assets/" + path + ".template.json"), path);
}

/// The components that a template's child has once it is made: those of the template that it is made from, with its
/// own laid over them.
Json ComponentsOf(Job& job, const Json& child) {
    Json components = Json::Object();
    if (const Json* path = child.Find("template")) {
        const Json made = ReadTemplate(job, path->AsString());
        if (const Json* own = made.Find("components")) components = *own;
    }
    if (const Json* own = child.Find("components")) components.Merge(*own);
    return components;
}

/// The sections of fence that close the rest of the road on either side of the gate, along its line.
std::vector<float> FenceSections(const MapLayout& layout) {
    constexpr float kFirst = 4.3f;  ///< m from the gate's middle: just beyond its pillars
    std::vector<float> along;
    for (float offset = kFirst; offset - kFenceSection / 2 < layout.roadWidth / 2; offset += kFenceSection) {
        along.push_back(-offset);
        along.push_back(offset);
    }
    return along;
}

Json OnlineObjects(Job& job, const MapLayout& layout, const GroundPlan& ground) {
    Json children = Json::Array();
    for (int i = 0; i < Count(layout.starts); ++i)
        children.Push(Placed(fmt::format("StartPos{}", i), layout.starts[i].position, layout.starts[i].yaw));
    for (const Spot& ramp : layout.ramps) children.Push(FromTemplate("Ramp", kRamp, ramp.position, ramp.yaw));
    if (layout.gate) {
        children.Push(FromTemplate("Gate", kGate, layout.gate->position, layout.gate->yaw));
        for (const float along : FenceSections(layout)) {
            const Vec3 place = layout.gate->position + AngleAxis(layout.gate->yaw, kUp) * Vec3(along, 0, 0);
            children.Push(FromTemplate("GateFence", kFence, OnTop(ground, OnMap(place)), layout.gate->yaw));
        }
    }
    if (layout.ball) {
        Json ball = FromTemplate("Ball", kBall, *layout.ball);
        // Until the room says where the ball is, it is pulled to where it stands.
        ball["components"]["SoccerBall"] = Json::Object({{"serverPos", *layout.ball}});
        children.Push(ball);
    }
    for (int i = 0; i < Count(layout.dragLanes); ++i) {
        const std::string material = fmt::format("{}/Dragzone{}", layout.Folder(), i + 1);
        job.WriteMaterial(material, Json::Object({{"base", "OnlineMaps/DragzoneLane"}}));
        children.Push(DragLane(i + 1, layout.dragLanes[i].first, layout.dragLanes[i].second, material));
    }
    if (layout.hole) children.Push(FromTemplate("BlackHole", "BlackHole/Hole", *layout.hole));
    if (layout.walls) children.Push(Walls(*layout.walls));
    return Json::Object({{"name", "Online"}, {"children", children}});
}

/// The table's pairs of layers, by the numbers that `Race` takes.
Json Collisions(const Json& table) {
    Json collisions = Json::Array();
    for (const Json& pair : table.Items()) {
        pair.AllowOnly({"layer1", "layer2", "hasCollision"});
        Json entry = Json::Object({{"hasCollision", pair.At("hasCollision").AsBool()}});
        for (const char* key : {"layer1", "layer2"}) {
            const Json& name = pair.At(key);
            const auto layer = Layer::FromName(name.AsString());
            if (!layer) name.Fail("no layer is called " + name.AsString());
            entry[key] = *layer;
        }
        collisions.Push(entry);
    }
    return collisions;
}

Json RaceFree(const MapLayout& layout, const Json& collisions) {
    Json places = Json::Array();
    for (int i = 0; i < Count(layout.places); ++i) {
        Json place = Placed(fmt::format("Place{}", i), layout.places[i]);
        for (int star = 0; star < Count(layout.bonuses); ++star) {
            if (layout.bonuses[star] == i)
                place["children"].Push(
                    Json::Object({{"name", fmt::format("bonus{}", star + 1)}, {"template", kBonus}}));
        }
        places.Push(place);
    }
    // The start lights and the text of stars won come and go with the race, so that the garage, whose backgrounds
    // some maps are, shows neither.
    Json children =
        Json::Array({Json::Object({{"name", "Places"}, {"children", places}}),
                     Json::Object({{"template", "Race/RaceBoard"}}), Json::Object({{"template", "Race/BonusText"}})});
    for (int i = 0; i < Count(layout.chickens); ++i) {
        Json chicken =
            FromTemplate(fmt::format("chicken{}", i), kChicken, layout.chickens[i].position, layout.chickens[i].yaw);
        chicken["with"] = Json::Object({{"id", i}});
        children.Push(chicken);
    }
    // Where a car hits a hen, the room's game squawks.
    if (!layout.chickens.empty()) children.Push(Json::Object({{"template", "Race/AudioManager"}}));
    Json race = Json::Object({{"name", "RaceFree"}, {"children", children}});
    race["components"]["Race"] = Json::Object({{"collisions", collisions}});
    return race;
}

/// The doors and locks of the gate, with the ids by which every client names them once the map is loaded: from the
/// names of each and of the gate and from where each stands in the world, as the template places it.
void GateFacts(Job& job, const Spot& spot, Json& facts) {
    const std::string gateName = "Gate";
    const Mat4 gate = Compose(spot.position, Euler(0, spot.yaw, 0));
    std::map<std::string, int, std::less<>> doorIds;
    std::vector<std::pair<int, Json>> locks;
    const Json source = ReadTemplate(job, kGate);
    for (const Json& child : source.At("children").Items()) {
        const std::string& name = child.At("name").AsString();
        const Vec3 local = child.Find("position") ? child.At("position").AsVec3() : Vec3(0);
        const Vec3 world((gate * Compose(local, Quat()))[3]);
        const int id = NetworkId(CharCount(gateName), CharCount(name), world);
        const Json components = ComponentsOf(job, child);
        if (const Json* door = components.Find("Door")) {
            const auto time = [&](const char* key, float fallback) {
                const Json* value = door->Find(key);
                return value ? value->AsFloat() : fallback;
            };
            const Json* status = door->Find("status");
            facts["doors"].Push(Json::Object({{"id", id},
                                              {"opened", status && status->AsString() == "dsOpened"},
                                              {"opening_time", time("opening_time", 1.2f)},
                                              {"closing_time", time("closing_time", 1)}}));
            doorIds[name] = id;
        }
        if (const Json* lock = components.Find("Lock")) locks.emplace_back(id, *lock);
    }
    for (const auto& [id, lock] : locks) {
        Json doors = Json::Array();
        for (const Json& reference : lock.At("doors").Items()) {
            // "~/Leaf:Door", a door of the gate's own.
            std::string_view path = reference.AsString();
            if (path.starts_with("~/")) path.remove_prefix(2);
            path = path.substr(0, path.find(':'));
            const auto found = doorIds.find(path);
            if (found == doorIds.end()) reference.Fail("the lock drives no door of the gate");
            doors.Push(found->second);
        }
        facts["locks"].Push(Json::Object({{"id", id}, {"doors", doors}, {"program", lock.At("program")}}));
    }
}

Json Facts(Job& job, const MapLayout& layout, float ballRadius) {
    const auto positions = [](const auto& items, const auto& position) {
        Json list = Json::Array();
        for (const auto& item : items) list.Push(position(item));
        return list;
    };
    Json facts = Json::Object({{"map", layout.map}});
    facts["start"] = positions(layout.starts, [](const Spot& spot) { return Json(spot.position); });
    facts["places"] = positions(layout.places, [](const Vec3& place) { return Json(place); });
    facts["bonuses"] = positions(layout.bonuses, [](int place) { return Json(place); });
    facts["doors"] = Json::Array();
    facts["locks"] = Json::Array();
    if (layout.gate) GateFacts(job, *layout.gate, facts);
    if (layout.ball) facts["ball"] = Json::Object({{"position", *layout.ball}, {"radius", ballRadius}});
    facts["chickens"] = Json::Array();
    for (int i = 0; i < Count(layout.chickens); ++i)
        facts["chickens"].Push(Json::Object({{"id", i}, {"position", layout.chickens[i].position}}));
    return facts;
}

/// A driving scene that holds nothing but the map and its race, for trying it out alone: the console's "load online_"
/// + map. The car starts at the first start point, and the hens run about by themselves, as no room moves them.
Json TrialScene(const Json& row, const MapLayout& layout) {
    Json driving = Json::Object({{"template", "Driving/Scene"}, {"unpack", true}});
    driving["overrides"]["GameControl"]["components"]["GameControl"] =
        Json::Object({{"caption_en", row.At("EN")}, {"caption_ru", row.At("RU")}});
    const Json map = Json::Object({{"name", "Background"}, {"template", layout.Folder() + "/Background"}});
    Json race = Json::Object({{"name", "RaceFree"}, {"template", "Race/" + layout.map + "/RaceFree"}});
    for (int i = 0; i < Count(layout.chickens); ++i)
        race["overrides"][fmt::format("chicken{}", i)]["components"]["Chicken"]["mode"] = "Offline";
    return Json::Object({{"objects", Json::Array({Json::Object({{"template", "World/Sky"}}), map, race,
                                                  Placed("StartPos", layout.starts[0].position, layout.starts[0].yaw),
                                                  Json::Object({{"template", "Effects/Skidmarks"}}), driving})}});
}

void BakeMap(Job& job, const Json& row, const Json& collisions) {
    row.AllowOnly({"map", "EN", "RU", "scenery", "far", "start", "places", "bonuses", "chickens", "ramps", "gate",
                   "ball", "drag", "hole", "walls"});
    const Scenery& scenery = SceneryOf(row);
    const GroundPlan ground = scenery.ground();
    const float ballRadius = ReadTemplate(job, kBall).At("components").At("SphereCollider").At("radius").AsFloat();
    const MapLayout layout(row, ground, ballRadius);
    const std::string folder = layout.Folder();
    job.WriteTemplate(folder + "/Online", OnlineObjects(job, layout, ground));
    job.WriteTemplate("Race/" + layout.map + "/RaceFree", RaceFree(layout, Collisions(collisions)));
    job.Write("Rooms/" + layout.map + ".json", Facts(job, layout, ballRadius).Dump());
    job.WriteScene("online_" + layout.map, TrialScene(row, layout));
    job.WriteMaterial("GUI/Maps/" + layout.map,
                      Json::Object({{"shader", "Unlit"}, {"_MainTex", "GUI/Maps/Pictures/" + layout.map}}));
    if (!scenery.bake && scenery.landscape.empty()) return;  // a garage background, which holds its own "Online"
    const std::string landscape = scenery.landscape.empty() ? folder + "/Scenery" : scenery.landscape;
    Json background = Json::Object();
    background["components"]["Background"] =
        Json::Object({{"far_view_distance", row.At("far").AsFloat()}, {"SetSkyCycleWithServerTimeDiv1200", true}});
    background["children"] =
        Json::Array({Json::Object({{"template", landscape}}), Json::Object({{"template", folder + "/Online"}})});
    job.WriteTemplate(folder + "/Background", background);
}

}  // namespace

RECIPE(OnlineMaps) {
    plan.Add("Props", room_props::WriteAll);
    const Json& table = plan.Table("online_maps");
    table.AllowOnly({"collisions", "maps"});
    for (const Json& row : table.At("maps").Items()) {
        const std::string map = row.At("map").AsString();
        plan.Add(map, [&row, &table](Job& job) { BakeMap(job, row, table.At("collisions")); });
        if (const Scenery& scenery = SceneryOf(row); scenery.bake)
            plan.Add(map + "/Scenery", [&row, &scenery](Job& job) {
                scenery.bake(job, "Backgrounds/" + row.At("map").AsString() + "/Scenery");
            });
    }
}

}  // namespace marvek
