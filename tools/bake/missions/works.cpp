/*
 * Lays out the factory's landscape and everything standing on it. Relief and Road come first,
 * since the height, the planting and the furniture all follow from them; the recipe then runs the
 * building steps one after another on a single Landscape and writes it at the end. WorksRoutes and
 * WorksVehicles give the missions the same road, computed again from the same points, so that
 * gates and vehicles match the baked ground. Coordinates on the map are x and z, with the yard
 * around the origin and the road leading off towards +z.
 */
#include "bake/missions/works.h"

#include "bake/scenery/navigator_map.h"
#include "bake/scenery/paving.h"
#include "bake/scenery/planting.h"
#include "bake/scenery/settlement_glow.h"
#include "bake/scenery/single_plants.h"
#include "engine/core/random.h"

// The factory: a yard about the origin with its halls all round, and the road that runs from its gate over the hills.
namespace marvek {
namespace {

using namespace finishes;

const Rect kValley{{-760, -560}, {1760, 4240}};
// The fence follows this rectangle, and Relief starts its outer hills from it. The road ends at z
// = 3150, inside the far side at 3210.
const Rect kGrounds{{-260, -90}, {760, 3300}};
// Spans x from -40 to 40 and z from -30 to 42. The halls are placed by its edges.
const Rect kYard{{-40, -30}, {80, 72}};

// Sets both the lanes for traffic and the places of the standing vehicles, so the two stay in
// line.
constexpr float kLaneOffset = 2.2f;  // m
constexpr Color kWorksBlue = Rgb(0x1C4C9C), kLetters = Rgb(0xF0F0EA), kYellow = Rgb(0xD8B030);

float OutsideFence(const Vec2& place) {
    // Clamping gives the nearest point of the rectangle. Inside it that is the place itself, so
    // the distance is 0.
    return Distance(place, glm::clamp(place, kGrounds.position, kGrounds.Max()));
}

float Relief(Vec2 place) {
    const float swell = 26 * (FractalNoise(place.x / 420, place.y / 420, 2, 6.5f) - 0.45f);
    // The gentle swell is held at zero within 120 m of the origin, which keeps the yard level. The
    // hills are added from 20 m outside the fence and reach full height at 480 m.
    return swell * Ramp(120, 420, Length(place)) +
           Ramp(20, 480, OutsideFence(place)) * (20 + 70 * FractalNoise(place.x / 500, place.y / 500, 3, 2.5f));
}

float Woodland(Vec2 place) {
    // The narrow ramp turns smooth noise into patches with fairly sharp edges: nothing at 0.5 and
    // below, full woodland from 0.55.
    return Ramp(0.5f, 0.55f, FractalNoise(place.x / 260, place.y / 260, 2, 8.5f));
}

Path Road() {
    // The road starts level, inside the yard, and heads straight along z. WorksVehicles relies on
    // x staying at 0 here, so moving the first points would put its vehicles off their lanes.
    Path points{{0, 0, 38}, {0, 0, 110}};
    for (const Vec2& place : Contour{{0, 260},
                                     {50, 480},
                                     {190, 690},
                                     {230, 930},
                                     {120, 1160},
                                     {-20, 1380},
                                     {-40, 1650},
                                     {70, 1880},
                                     {250, 2060},
                                     {290, 2300},
                                     {170, 2530},
                                     {120, 2800},
                                     {120, 3150}}) {
        // Takes 0.7 of the ground's height, so the road climbs and drops less than the land around
        // it.
        points.emplace_back(place.x, 0.7f * Relief(place), place.y);
    }
    return SmoothPath(points, 8);
}

/// An assembly hall under a saw-tooth roof, with a band of glass and a door to every other bay.
Prop Hall(int bays, const Color& brick, const Color& doors) {
    constexpr float kBay = 7, kEaves = 8.5f, kTooth = 3, kDepth = 26;
    // The front lies at z = 0 and faces -z, with the depth behind it. Eleven bays make 77 m,
    // centred on x.
    const float half = bays * kBay / 2;
    Prop hall{Block({-half, -1, 0}, {half, kEaves, kDepth}, kBrick.Tinted(brick)),
              {{{-half, 0, 0}, {half, kEaves, kDepth}}}};
    hall.shape += Block({-half - 0.3f, kEaves - 0.4f, -0.35f}, {half + 0.3f, kEaves, kDepth + 0.3f}, kChalk);
    hall.shape += Block({-half - 0.05f, -1, -0.08f}, {half + 0.05f, 0.7f, kDepth}, kCement);
    // One pier more than there are bays, as both ends get one.
    for (int i = 0; i <= bays; ++i) {
        hall.shape += Block({-0.35f, 0, -0.3f}, {0.35f, kEaves, 0}, kChalk).Move({i * kBay - half, 0, 0});
    }
    for (int i = 0; i < bays; ++i) {
        Shape bay = Clad(Extrude({{-kBay / 2, 0}, {kBay / 2, 0}, {kBay / 2, kTooth}}, kDepth)
                             .Crease(0)
                             .Move({0, kEaves, kDepth / 2}),
                         kRibbed.Tinted(Rgb(0xA8B4C0)));
        const auto glaze = [&](float height, int rows) {
            bay += Card({5.5f, rows * 1.1f + 0.1f}).Move({0, height, -0.04f}).Paint(kChalk);
            for (int pane = 0; pane < 5 * rows; ++pane) {
                // Five panes to a row, centred on the bay: columns run from -2 to 2, and two rows
                // sit 0.55 above and below the given height. Panes lie in front of their pale
                // backing.
                const Vec3 place((pane % 5 - 2) * 1.08f, height + (pane / 5 - (rows - 1) / 2.0f) * 1.1f, -0.07f);
                // One pane in four is dark, and adding the bay's number shifts the pattern from
                // bay to bay.
                bay += Card({0.98f, 1}).Move(place).Paint((pane + i) % 4 ? kLitWindow : kWindow);
            }
        };
        glaze(6.6f, 2);
        if (i % 2) {
            bay += Block({-2.5f, 0, -0.14f}, {2.5f, 4.5f, 0}, kTarred) +
                   Block({0.04f, 0, -0.2f}, {2.3f, 4.3f, 0}, kRibbed.Tinted(doors)).AddMirrored();
            bay += Block({-0.35f, 4.75f, -0.6f}, {0.35f, 4.9f, 0}, kLamp);
            // Lamps are given in the hall's space, so the bay's offset is added by hand. The shape
            // of the bay gets the same offset from the Move below.
            hall.lamps.emplace_back((i + 0.5f) * kBay - half, 4.8f, -0.8f);
        } else {
            glaze(3, 3);
        }
        hall.shape += bay.Move({(i + 0.5f) * kBay - half, 0, 0});
    }
    return hall;
}

void BuildHalls(Landscape& land) {
    SignSheet& signs = land.Signs();
    Prop assembly = Hall(11, Rgb(0xB8684C), Rgb(0x3C6CA8));
    // The sign is 2.3 m high with its middle at 9.7, so its lower edge clears the eaves at 8.5.
    assembly.shape += signs.Add("АВТОЗАВОД «МАРВЕК»", {21, 2.3f}, kWorksBlue, kLetters).Move({0, 9.7f, -0.45f});
    // Half a turn makes the front face into the yard from its edge at z = -30. The hall on the
    // left is turned by -90 for the same reason.
    land.BuildAt(assembly, {0, 0, kYard.position.y}, 180);
    land.BuildAt(Hall(7, Rgb(0xE0D6BC), Rgb(0x4C8060)), {kYard.position.x, 0, 2}, -90);
    for (int i = 0; i < 2; ++i) {
        const Shape sign = signs.Add(i ? "ОТК" : "ЦЕХ 2", {4.4f, 1.3f}, kLetters, kWorksBlue);
        land.BuildAt(Hangar(i ? Rgb(0xB04A34) : Rgb(0x3C6CA8), sign), {kYard.Max().x - 1, 0, -12 + 22 * i}, 90);
    }
    land.Build(BrickBlock(9, 4, Rgb(0xDCD8CC)), {-26, 49});
    land.Build(BrickBlock(7, 2, Rgb(0xB87458)), {23, 49});
    land.BuildAt(Gantry(16, signs.Add("СЧАСТЛИВОГО ПУТИ", {10, 1.5f}, kWorksBlue, kLetters)), {0, 0, 44});
    for (const Vec2& place : {Vec2(-34, -92), Vec2(-12, -110)}) land.Build(Chimney(), place);
    land.Build(WaterTower(), {84, 40});
}

void FurnishYard(Landscape& land) {
    Path ring;
    for (const Vec2& point : Arc(4.4f, 0, 360, 48)) ring.emplace_back(point.x, 0, point.y);
    land.Mark(PaintedLine(ring, 0.16f, kYellow));
    // Eight lines, from x = -32 to -11, mark out seven bays of 3 m.
    for (float x = -32; x < -10; x += 3) land.Mark(PaintedLine({{x, 0, 33}, {x, 0, 39}}, 0.14f, kLetters));
    land.Mark(PaintedLine({{-36, 0, -25}, {36, 0, -25}}, 0.25f, kYellow));
    for (const float x : {-14.0f, 14.0f}) {
        // The tracks begin at two doors of the assembly hall: its bays 3 and 7 have their middles
        // at x = -14 and 14. They draw together towards the road. Changing the number of bays
        // moves the doors away from them.
        land.Mark(TyreMarks(SmoothPath({{x, 0, -29}, {x, 0, -12}, {x * 0.6f, 0, 14}, {2, 0, 40}}, 3), 0.3f));
        for (const float z : {-15.0f, 15.0f}) land.AddLamp({x * 0.9f, z}, x < 0 ? 90 : -90);
    }
    const Color colors[] = {Rgb(0xC88C30), Rgb(0x3C6CA8), Rgb(0xB04A34)};
    const std::vector<Color> flags[] = {{kWhite, Rgb(0x1C48B0), Rgb(0xD82820)}, {kWorksBlue}, {kYellow}};
    for (int i = 0; i < 3; ++i) {
        land.Build(Container(colors[i]), {33 - 0.6f * i, 26 + 3.4f * i}, 90 + 3 * i);
        land.Build(Flagpole(flags[i]), {12 + 4 * i, 38}, 20);
    }
    for (int i = 0; i < 12; ++i)
        land.Scatter(scattered::kTyreStack, {-36 + 0.75f * (i % 6), -20 + 0.7f * (i / 6)}, 50 * i);
}

/// Marker posts, a power line, and a settlement with street lamps every kilometre or so.
void FurnishRoad(Landscape& land) {
    const Path& road = land.Ground().Routes()[0].centre;
    const float length = PathLength(road);
    // A positive offset is to the right of the road's direction. The result is a place on the map
    // without height, which is why the poles are put back on the ground below.
    const auto beside = [&](float along, float offset) {
        const Pose pose = PoseAlong(road, along);
        return OnMap(pose.position + pose.rotation * kRight * offset);
    };
    const auto heading = [&](float along) { return EulerAngles(PoseAlong(road, along).rotation).y; };
    Path poles;
    for (float along = 40; along < length; along += 50) {
        for (const float side : {-7.0f, 7.0f})
            land.Scatter(scattered::kMarkerPost, beside(along, side), heading(along));
        poles.push_back(land.Ground().OnGround(beside(along, -15)));
    }
    // The poles are already in the landscape's coordinates, so the line is built at the origin.
    land.BuildAt(PowerLine(poles), {});
    for (const auto& [share, name] : {std::pair(0.27f, "БЕРЕЗОВКА"), {0.57f, "ЗАРЕЧЬЕ"}, {0.88f, "СТАНЦИЯ"}}) {
        const float from = share * length;
        land.Build(SignBoard(land.Signs().Add(name, {4.6f, 1}, kLetters, Rgb(0x1C1C20)), 1.8f), beside(from, 10),
                   heading(from));
        for (int i = 0; i < 5; ++i) {
            // Houses stand 45 to 189 m past the name board, on alternate sides. A share must leave
            // at least that much road before the end.
            const float along = from + 45 + 36 * i, side = i % 2 ? -1 : 1;
            // The remainder is taken before the doubling, so the first argument runs 3, 5, 7, 3,
            // 5.
            land.Build(BrickBlock(3 + i % 3 * 2, 1 + i % 2, i % 3 ? Rgb(0xE0D6BC) : Rgb(0xB87458)),
                       beside(along, side * 28), heading(along) + side * 90);
            land.AddLamp(beside(along, 8), heading(along) - 90);
        }
    }
    land.Build(Barrier(16), beside(length - 1, 0), heading(length - 1));
}

/// For the scene to keep traffic on, in the missions that have any. It keeps out of the yard.
Json TrafficRoad(const Path& road) {
    constexpr float kSpacing = 30, kFromGate = 70;  // m
    // The road leaves out a node at its far end for each lane past the first, so it gets that one more.
    constexpr int kSpareNodes = 1;
    Json chain = Json::Parse(
        R"({"name": "Road1", "components": {"QorRoad": {"$style": "country", "ManualRoad": true}}})", "works");
    // The last node falls within the final 30 m of the road and never beyond it. For 3400 m this
    // gives 111 nodes, from 70 to 3370 m along.
    const int nodes = CeilToInt((PathLength(road) - kSpacing - kFromGate) / kSpacing) + kSpareNodes;
    for (int i = 0; i < nodes; ++i) {
        const Pose pose = PoseAlong(road, kFromGate + i * kSpacing);
        Json node = Json::Object({{"name", "Nav" + std::to_string(i)},
                                  {"position", pose.position},
                                  {"rotation", EulerAngles(pose.rotation)}});
        node["components"]["QorNav"] = Json::Object();
        // Lanes are children of the node and turn with it: forward traffic keeps to the right, and
        // oncoming traffic gets the left.
        node["children"] = Json::Array({Json::Object({{"name", "LaneForward1"}, {"position", kRight * kLaneOffset}}),
                                        Json::Object({{"name", "LaneBack1"}, {"position", -kRight * kLaneOffset}})});
        chain["children"].Push(std::move(node));
    }
    return chain;
}

void Plant(Landscape& land) {
    const auto copses = [&](Vec2 place) {
        const float clearance = land.Ground().Clearance(place);
        // Nothing grows within a clearance of 13. The density is full from 18 to 90, half at 120
        // and gone at 150. A trace of 0.02 remains outside the woodland patches.
        return Ramp(13, 18, clearance) * Ramp(150, 90, clearance) * (0.02f + 0.75f * Woodland(place));
    };
    // Takes over from a clearance of 110, where the copses are already thinning, so the two
    // overlap instead of leaving a bare strip.
    const auto forest = [&](Vec2 place) { return land.Ground().Clearance(place) > 110 ? Woodland(place) : 0; };
    PlantWoods(land, {kGrounds, 9, copses, 0.3f, 1, 0.5f, 1});
    PlantWoods(land, {{kValley.position + 10.0f, kValley.size - 20.0f}, 19, forest, 0.55f, 1.6f, 0, 2});
    PlantVerges(land);
    AddSinglePlants(land, land.Ground().Routes()[0], {.trees = 24, .weeds = 70});
}

}  // namespace

std::vector<Route> WorksRoutes() {
    return {{Road()}};
}

Json WorksVehicles() {
    // Slow, so that the van is soon caught up and the lorry is met on the straight.
    const struct {
        std::string_view model;
        float z;        // m
        float heading;  // degrees
        Vec2 speed;     // the slowest and fastest driver, km/h
    } kVehicles[] = {{"Vehicles/OldVan", 70, 0, {20, 30}}, {"Vehicles/OldLorry", 230, 180, {35, 45}}};
    const Path road = Road();
    Json vehicles = Json::Array();
    for (const auto& [model, z, heading, speed] : kVehicles) {
        // The road runs along z from its first point here, so its length so far is the distance in z.
        const Vec3 middle = PoseAlong(road, z - road.front().z).position;
        vehicles.Push(Json::Object({{"template", model},
                                    {"position", Vec3(heading == 0 ? kLaneOffset : -kLaneOffset, middle.y, z)},
                                    {"rotation", Vec3(0, heading, 0)}}));
        vehicles.Items().back()["components"]["Vehicle"] =
            Json::Object({{"min_speed", speed.x}, {"max_speed", speed.y}});
    }
    return vehicles;
}

RECIPE(Works) {
    plan.Add("Works", [](Job& job) {
        // The yard lies 6 mm below height 0, the level at which the road begins. The two overlap
        // from z = 38 to 42.
        const Yard yard{Moved(Rectangle(kYard.size), kYard.Center()), -0.006f};
        Landscape land("Factory/Works", {kValley, Relief, WorksRoutes(), {yard}},
                       [](Vec2 place) { return Lerp(0.75f, 0, Woodland(place)) * Ramp(60, 200, Length(place)); });
        // Sites override the pose of this object by its name when they place the landscape in a
        // scene.
        land.AddObject(Json::Object({{"name", "StartPos"}}));
        land.FenceIn(kGrounds);
        // The steps share one signature and change the landscape in place, so they must all have
        // run before it is written.
        for (const auto step : {BuildHalls, FurnishYard, FurnishRoad, Plant}) step(land);
        AddSettlementGlow(land);
        AddNavigatorMap(job, land, "factory");
        land.Write(job);
        // Uses the landscape's own route, so the nodes follow the road as built. The missions
        // recipe refers to this template by name.
        job.WriteTemplate("Factory/Road", TrafficRoad(land.Ground().Routes()[0].centre));
    });
}

}  // namespace marvek
