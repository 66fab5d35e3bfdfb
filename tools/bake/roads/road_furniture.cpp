/*
 * Dresses a road with signs, lamps, rails, posts, a barrier, a power line, a bridge and a service
 * building. FurnishRoad is the only way in, and picks the steps by the kind of road and by what
 * its row holds. The steps take places and headings from the layout and add props to one shared
 * land. Posts, distance boards and poles ask whether their place is free at the moment they are
 * set, so another order of steps may change which of them appear.
 */
#include <fmt/core.h>

#include "bake/roads/road_map.h"
#include "engine/core/checked.h"

namespace marvek {
namespace {

using namespace finishes;

float Edge(const RoadLayout& layout) {
    return layout.Kind().width / 2;
}

// Covers 90 m each way: half the 160 m bridge and 10 m to spare. Without a river it is false
// before the station is read.
bool IsOnBridge(const RoadLayout& layout, float station) {
    const auto river = layout.Station("river");
    return river && std::abs(station - *river) < RoadLayout::kBridgeLength / 2 + 10;
}

bool IsFree(const Landscape& land, const RoadLayout& layout, const Vec2& place) {
    return land.Ground().Clearance(place) > 1 && !land.IsBuiltOn(place, 2) && !IsOnBridge(layout, place.y);
}

/// A lit gantry over each exit names where it leads, and a board at each fork points there.
void SignTheEnds(Landscape& land, const RoadLayout& layout) {
    for (int i = 0; i < Count(layout.Ends()); ++i) {
        const RoadEnd& end = layout.Ends()[i];
        // Ends 0 and 1 both belong to route 0, the main road. Each further end has its own side
        // road: end 2 takes route 1, end 3 route 2.
        const Route& road = layout.Routes()[std::max(i - 1, 0)];
        const float outward = EulerAngles(end.exit.rotation).y + 180, half = road.width / 2 + 3;
        land.BuildAt(Gantry(2 * half, land.Signs().Add(end.place, {8, 1.7f}, kSignBlue, kSignWhite)), end.exit.position,
                     outward);
        land.AddLamp(OnMap(end.exit.position + end.exit.rotation * Vec3(-half, 0, 10)), outward - 90);
        land.AddLamp(OnMap(end.inside.position + end.inside.rotation * Vec3(6, 0, 12)), outward + 90);
        if (i < 2) continue;
        for (const float way : {-1.0f, 1.0f}) {
            // A way of 1 is a driver along +z, and -1 one coming back. For a road off to the right
            // the difference is positive, so the first reads an arrow to the right and the second,
            // with the sign flipped, one to the left.
            const bool toTheRight = (end.exit.position.x - road.centre[0].x) * way > 0;
            const std::string text = toTheRight ? end.place + " →" : "← " + end.place;
            const float station = road.centre[0].z - way * 60;
            land.Build(SignBoard(land.Signs().Add(text, {5.6f, 1.2f}, kSignBlue, kSignWhite), 2),
                       layout.Beside(station, way * (Edge(layout) + 5.5f)), layout.HeadingAt(station) + 90 - 90 * way);
            land.AddLamp(layout.Beside(road.centre[0].z - way * 14, way * (Edge(layout) + 3)), -90 * way);
        }
    }
}

/// Posts all along, and rails on the outside of the sharper bends.
void GuardTheEdges(Landscape& land, const RoadLayout& layout) {
    constexpr float kStep = 10, kGuardedTurn = 2.1f;  // m; degrees in a step
    for (int step = 1; (step + 1) * kStep < layout.Length(); ++step) {
        const float station = step * kStep;
        // Positive in a bend to the right. With a turn of 3 the test below gives 3 on the left
        // side, which gets a rail, and -3 on the right, which does not.
        const float turn = SignedAngle(layout.HeadingAt(station + kStep) - layout.HeadingAt(station));
        for (const float side : {-1.0f, 1.0f}) {
            const float offset = side * (Edge(layout) + 2.2f);
            const Vec2 place = layout.Beside(station, offset);
            // The place is 2.2 m off the main road's own edge, so less than 2 means that other
            // paving is near, as where a side road joins.
            if (land.Ground().Clearance(place) < 2) continue;
            if (-side * turn > kGuardedTurn) {
                const Vec3 from = land.Ground().OnGround(place);
                const Vec3 run = land.Ground().OnGround(layout.Beside(station + kStep, offset)) - from;
                Prop rail = GuardRail(Length(run), -side);
                // Only the slope goes into the shape, since BuildAt gets the heading. The solid
                // stays a level box, so it is stretched instead: a run that falls 0.5 m lowers its
                // bottom by 0.5 and leaves its top.
                rail.shape.Turn(FromToRotation(kForward, Normalized(Vec3(0, run.y, Length(OnMap(run))))));
                rail.solids[0].max.y += std::max(run.y, 0.0f);
                rail.solids[0].min.y += std::min(run.y, 0.0f);
                land.BuildAt(rail, from, EulerAngles(LookRotation(run)).y);
            } else if (step % 4 == 0 && IsFree(land, layout, place)) {
                land.Scatter(scattered::kMarkerPost, place, layout.HeadingAt(station));
            }
        }
    }
}

/// A concrete barrier down the middle, open where side roads join and near the exits, with twin lamps standing on it.
void DivideTheRoad(Landscape& land, const RoadLayout& layout) {
    constexpr float kGap = 45, kFromEnds = 60, kLampSpacing = 60;  // m
    const Contour barrier{{-0.3f, -0.25f}, {0.3f, -0.25f},  {0.3f, 0.08f},  {0.11f, 0.3f},
                          {0.08f, 0.82f},  {-0.08f, 0.82f}, {-0.11f, 0.3f}, {-0.3f, 0.08f}};
    const auto open = [&](float station) {
        const auto joins = [&](const char* key) {
            return layout.Station(key) && std::abs(station - *layout.Station(key)) < kGap;
        };
        return station < kFromEnds || station > layout.Length() - kFromEnds || joins("left") || joins("right");
    };
    Path run;
    for (const Vec3& point : layout.Routes()[0].centre) {
        if (!open(point.z)) {
            run.push_back(point);
        } else if (!run.empty()) {
            // An open point ends the stretch gathered so far. Without the clear, the next stretch
            // would begin with the old points and wall off the gap between them.
            land.BuildAlong(run, barrier, kCement);
            run.clear();
        }
    }
    land.BuildAlong(run, barrier, kCement);
    for (float station = kFromEnds + kLampSpacing / 2; station < layout.Length(); station += kLampSpacing) {
        if (open(station) || IsOnBridge(layout, station)) continue;
        for (const float side : {-1.0f, 1.0f})
            land.AddLamp(layout.Beside(station, 0), layout.HeadingAt(station) + 90 * side);
    }
}

/// Big boards that count down the kilometres to where each way leads.
void SignTheDistances(Landscape& land, const RoadLayout& layout) {
    constexpr float kSpacing = 1000, kClearance = 2.2f, kBeyondExit = 14;  // m, m, km
    for (float station = kSpacing / 3; station < layout.Length(); station += kSpacing) {
        for (const int way : {1, -1}) {
            // On 2000 m of road at station 333, the board for +z has 1667 m left and reads 16 km,
            // and the other has 333 m and reads 14.
            const float left = way > 0 ? layout.Length() - station : station;
            const std::string& town = layout.Ends()[way > 0].place;
            const std::string text = fmt::format("{}  {} км", town, RoundToInt(left / 1000 + kBeyondExit));
            const Prop board = SignBoard(land.Signs().Add(text, {7.5f, 1.5f}, kSignBlue, kSignWhite), kClearance);
            const float at = station + way * 80;
            const Vec2 place = layout.Beside(at, way * (Edge(layout) + 5));
            if (IsFree(land, layout, place)) land.Build(board, place, layout.HeadingAt(at) + 90 - 90 * way);
        }
    }
}

/// A pole at each foot, turned across the line there, and two wires to the next, which the game stretches between
/// their points as the map loads.
Json PowerLineOf(Landscape& land, const Path& feet) {
    using namespace power_line;
    Json line = Json::Object({{"name", "PowerLine"}}), children = Json::Array();
    for (int i = 0; i < Count(feet); ++i) {
        const Vec3 along = feet[std::min(i + 1, Count(feet) - 1)] - feet[std::max(i - 1, 0)];
        const float yaw = EulerAngles(LookRotation({along.x, 0, along.z})).y;
        const std::string pole = fmt::format("Pole{}", i);
        children.Push(
            Json::Object({{"name", pole}, {"template", kPole}, {"position", feet[i]}, {"rotation", Vec3(0, yaw, 0)}}));
        land.BuildAt({.solids = {{{-kPoleWidth / 2, 0, -kPoleWidth / 2}, {kPoleWidth / 2, kPoleTop, kPoleWidth / 2}}}},
                     feet[i], yaw);
        if (i == 0) continue;
        for (const char* place : kPlaces) {
            Json wire = Json::Object({{"name", fmt::format("Wire{}{}", i, place)},
                                      {"template", kWire},
                                      {"position", Lerp(feet[i - 1], feet[i], 0.5f)}});
            // The paths lead to the wire's siblings by name, so they must match the names given to
            // the poles above: the wires of pole 3 join Pole2 and Pole3.
            wire["components"]["Provod"] = Json::Object({{"tower1", fmt::format("../Pole{}", i - 1)},
                                                         {"tower2", "../" + pole},
                                                         {"place", place},
                                                         {"set", true}});
            children.Push(std::move(wire));
        }
    }
    line["children"] = std::move(children);
    return line;
}

void StringWires(Landscape& land, const RoadLayout& layout) {
    constexpr float kSpan = 55;  // m
    Path feet;
    for (float station = -RoadLayout::kLeg; station < layout.Length() + RoadLayout::kLeg; station += kSpan) {
        const Vec2 place = layout.Beside(station, -Edge(layout) - 5.5f);
        // A taken place is left out, not moved, and the wires pass over it: one missing foot makes
        // a span of 110 m in place of 55.
        if (IsFree(land, layout, place)) feet.push_back(land.Ground().OnGround(place));
    }
    land.AddObject(PowerLineOf(land, feet));
}

/// A steel through truss along z, centred on the origin at the height of the road.
Prop Bridge(float edge) {
    constexpr float kHalf = RoadLayout::kBridgeLength / 2, kPanel = 10, kHeight = 7.5f, kWalk = 3.2f, kBar = 0.24f;
    const Finish steel = kPainted.Tinted(Rgb(0x5C8494));
    const float x = edge + 1.2f;
    const Bounds walk{{edge, -1.4f, -kHalf}, {edge + kWalk, -0.005f, kHalf}},
        parapet{{x - 0.3f, 0, -kHalf}, {x + 0.3f, 0.9f, kHalf}};
    // Just the half at positive x is made, and AddMirrored supplies the other. So the parts that
    // cross the road, which are the top bars, piers and bulbs, start at x = 0.
    Shape side = Block(walk.min, walk.max, kCement) + Block(parapet.min, parapet.max, kCement);
    side += Strut({x, kHeight, kPanel / 2 - kHalf}, {x, kHeight, kHalf - kPanel / 2}, kBar, steel);
    Prop bridge;
    for (float z = -kHalf; z < kHalf; z += kPanel) {
        const Vec3 top(x, kHeight, z + kPanel / 2);
        for (const Vec3& foot : {Vec3(x, 0, z), Vec3(x, 0, z + kPanel), Vec3(0, kHeight, top.z)})
            side += Strut(foot, top, kBar, steel);
        // Piers stand at -80, -40, 0 and 40. The exact comparison works because z moves in whole
        // metres; a panel length that a float cannot hold exactly could miss it.
        if (std::fmod(z + kHalf, 4 * kPanel) == 0)
            side += Block({0, -12, z - 1}, {edge + kWalk + 0.4f, -1, z + 1}, kCement);
    }
    for (float z = kPanel / 2 - kHalf; z < kHalf; z += 3 * kPanel) {
        const Vec3 bulb = bridge.lamps.emplace_back(0, kHeight - 0.5f, z);
        side += Block(bulb + Vec3(0, 0.1f, -0.2f), bulb + Vec3(0.4f, 0.3f, 0.2f), kLamp);
    }
    bridge.shape = side.AddMirrored();
    // The solids need mirroring by hand. Negating x swaps a box's ends: with an edge of 4.5 the
    // walk spans 4.5 to 7.7, and its twin -7.7 to -4.5.
    for (const Bounds& box : {walk, parapet}) {
        bridge.solids.push_back(box);
        bridge.solids.push_back({{-box.max.x, box.min.y, box.min.z}, {-box.min.x, box.max.y, box.max.z}});
    }
    return bridge;
}

}  // namespace

void FurnishRoad(Landscape& land, const RoadLayout& layout) {
    SignTheEnds(land, layout);
    if (layout.Kind().paving.material != pavings::kDirt.material) GuardTheEdges(land, layout);
    if (layout.Kind().divided) {
        DivideTheRoad(land, layout);
        SignTheDistances(land, layout);
    }
    if (layout.Number("wires")) StringWires(land, layout);
    // The bridge needs no yaw, since the layout keeps the knots before, at and after a river at
    // one x and height: the road runs straight along z for 100 m each way, and the bridge reaches
    // 80. The fixed angles at the service below rest on the same rule.
    if (const auto river = layout.Station("river")) land.BuildAt(Bridge(Edge(layout)), layout.Centre(*river));
    if (const auto service = layout.Station("service")) {
        for (const float along : {-18.0f, 18.0f}) land.AddLamp(layout.Beside(*service + along, Edge(layout) + 30), -90);
        land.Build(BrickBlock(5, 1, Rgb(0xE0D6BC)), layout.Beside(*service, Edge(layout) + 37), 90);
    }
}

}  // namespace marvek
