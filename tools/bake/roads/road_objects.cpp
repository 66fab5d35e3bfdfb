/*
 * Builds the objects by which a car enters, leaves and stays within a road map, and the chain of
 * nodes for its traffic. `AddWaysInAndOut` puts its objects straight into the landscape, while
 * `TrafficRoad` returns its object for the scene. Exits and walls are the same upright box from
 * `Slab`, with its face at a given pose and its body behind it. The landscape also keeps a test of
 * which places can be reached, which refers to the layout, so the layout must outlive the
 * landscape.
 */
#include <fmt/core.h>

#include "bake/roads/road_map.h"
#include "engine/core/checked.h"

// What the game's code looks for in a road map.
namespace marvek {
namespace {

constexpr float kNodeStep = 20;                                                                  // m
constexpr float kTrafficBeyondExits = 300;                                                       // m
constexpr float kWallHeight = 20, kWallDepth = 400, kWallThickness = 6, kWallStep = 24;          // m
constexpr float kWallBehindExit = 60, kGateHeight = 70, kGateWidth = 2.4f * RoadLayout::kReach;  // m

Json Placed(const std::string& name, const Pose& pose) {
    return Json::Object({{"name", name}, {"position", pose.position}, {"rotation", EulerAngles(pose.rotation)}});
}

// Keeps the yaw alone, so that a wall beside a sloping road still stands plumb.
Pose Upright(const Pose& pose) {
    return {pose.position, AngleAxis(EulerAngles(pose.rotation).y, kUp)};
}

// The box runs from `kWallDepth` below the pose to `height` above it, so that a dip in the ground
// opens no gap: a height of 20 gives a centre at -190 and a size of 420, thus -400 to 20. Its near
// face lies `behind` m back from the pose.
Json Slab(const std::string& name, const Pose& pose, float width, float height, float behind = 0) {
    Json slab = Placed(name, Upright(pose));
    slab["components"]["BoxCollider"] =
        Json::Object({{"center", Vec3(0, (height - kWallDepth) / 2, -behind - kWallThickness / 2)},
                      {"size", Vec3(width, height + kWallDepth, kWallThickness)}});
    return slab;
}

/// It reaches from wall to wall, so that nobody drives round it.
Json Exit(const RoadEnd& end) {
    Json exit = Slab("Exit" + end.point, end.exit, kGateWidth, kGateHeight);
    exit["layer"] = Layer::kZone;
    exit["components"]["BoxCollider"]["isTrigger"] = true;
    exit["components"]["QorTeleporter"]["GotoPoint"] = end.leadsTo;
    return exit;
}

/// Along both sides of every road, but for where another road comes through.
Json Walls(const GroundPlan& ground, const RoadLayout& layout) {
    Json walls = Json::Array();
    for (const Route& route : layout.Routes()) {
        for (float along = 0, length = PathLength(route.centre); along < length; along += kWallStep) {
            const Pose road = Upright(PoseAlong(route.centre, along));
            for (const float side : {-1.0f, 1.0f}) {
                const Vec3 out = road.rotation * kRight * side, foot = road.position + out * RoadLayout::kReach;
                // The foot is `kReach` from its own road's centre, so a much smaller distance
                // means that another road passes here. One step of slack keeps the walls on the
                // inside of a bend.
                if (layout.FromRoad(OnMap(foot)) < RoadLayout::kReach - kWallStep) continue;
                // Where the ground stands above the foot, the wall grows with it: 15 m of bank
                // makes it 35 m high.
                const float height = kWallHeight + std::max(ground.HeightAt(OnMap(foot)) - foot.y, 0.0f);
                // Slabs 52.8 m wide and 24 m apart overlap, which closes the outside of bends.
                walls.Push(Slab("Wall", {foot, LookRotation(-out)}, 2.2f * kWallStep, height));
            }
        }
    }
    for (const RoadEnd& end : layout.Ends())
        walls.Push(Slab("Wall", end.exit, kGateWidth, kGateHeight, kWallBehindExit));
    return Json::Object({{"name", "Walls"}, {"children", walls}});
}

/// The tow truck counts on the lanes' order: from the right edge of the road to the left.
Json Node(const std::string& name, const Pose& pose, const RoadKind& kind) {
    Json node = Placed(name, pose), lanes;
    const int each = Count(kind.lanes);
    for (int lane = 0; lane < 2 * each; ++lane) {
        const bool forward = lane < each;
        const std::string own = fmt::format("Lane{}{}", forward ? "Forward" : "Back", lane % each + 1);
        // `kind.lanes` holds the offsets of one side, outermost first, and the back lanes mirror
        // them in reverse. With two a side the order is lanes[0], lanes[1], -lanes[1], -lanes[0],
        // so LaneForward1 is an outer lane and LaneBack1 an inner one.
        const float offset = forward ? kind.lanes[lane] : -kind.lanes[2 * each - 1 - lane];
        node["children"].Push(Json::Object({{"name", own}, {"position", kRight * offset}}));
        lanes.Push(own);
    }
    node["components"]["QorNav"] =
        Json::Object({{"lanesCount", 2 * each}, {"lanes", lanes}, {"Speed_Limit", kind.speedLimit}});
    return node;
}

}  // namespace

void AddWaysInAndOut(Landscape& land, const RoadLayout& layout) {
    for (const char* name : {"StartPos", "StartPos0"}) land.AddObject(Placed(name, layout.Ends()[0].start));
    for (const RoadEnd& end : layout.Ends()) {
        land.AddObject(Placed(end.point, end.start));
        land.AddObject(Exit(end));
    }
    land.AddObject(Walls(land.Ground(), layout));
    land.SetReachable([&layout](Vec2 place) {
        return layout.FromRoad(place) < RoadLayout::kReach && place.y > -RoadLayout::kReach &&
               place.y < layout.Length() + RoadLayout::kReach;
    });
    if (const auto station = layout.Station("service")) {
        Json bay = Placed("AservicePos", {layout.Centre(*station) + kRight * (layout.Kind().width / 2 + 13), {}});
        bay["template"] = "Driving/ServiceBay";
        land.AddObject(bay);
    }
}

Json TrafficRoad(const RoadLayout& layout) {
    const RoadKind& kind = layout.Kind();
    Json road = Json::Object({{"name", "Road1"}}), chain, closed, directions;
    int count = 0;
    for (float station = -kTrafficBeyondExits; station < layout.Length() + kTrafficBeyondExits; ++count) {
        const Pose pose = layout.PoseAt(station);
        const std::string name = fmt::format("Nav{}", count);
        road["children"].Push(Node(name, pose, kind));
        chain.Push(name);
        // By index, while the chain goes by name.
        if (station < kNodeStep || station > layout.Length() - kNodeStep) closed.Push(count);
        // Stations count along z, so the step shrinks as the road turns, and nodes stay about 20 m
        // apart: at 60 degrees off z it is 10 m. The loop ends only if the road keeps heading
        // towards +z.
        station += kNodeStep * (pose.rotation * kForward).z;
    }
    const int each = Count(kind.lanes);
    // In the same order as the lanes in `Node`.
    for (int lane = 0; lane < 2 * each; ++lane) directions.Push(lane < each ? 1 : -1);
    road["components"]["QorRoad"] = Json::Object({{"$style", kind.traffic},
                                                  {"Navs", chain},
                                                  {"ENavs", chain},
                                                  {"en1", "Nav0"},
                                                  {"ClosedNavs", closed},
                                                  {"LanesDirection", directions},
                                                  {"lanesCount", 2 * each},
                                                  {"forwardlanes", each},
                                                  {"TwoWayRoad", true}});
    return road;
}

}  // namespace marvek
