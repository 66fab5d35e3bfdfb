/*
 * Loads the baked road maps one by one and checks them as a player would meet them: where the
 * starts lie, where the exits lead, how the river, walls and central barrier stand, and whether a
 * driver can reach each far end. The tables of roads and of the travel map supply the expected
 * values, and the running scene is measured against them, mostly by raycasts. StartAt must come
 * before anything that looks into the scene, since it loads the map and sets the car that the
 * tests share. Which point the player is at lives in the protected store, and the driving test
 * waits for it to change to learn that an exit was reached.
 */
#include "driving/road_maps_test.h"

#include <set>

#include "driving/traffic/qor_road.h"
#include "driving/traffic/qor_traffic_car.h"
#include "engine/core/files.h"
#include "engine/ui/graphics/label.h"
#include "garage/hub/garage.h"
#include "playtest/route_driver.h"
#include "world/triggers/exits.h"
#include "world/water_surface.h"

namespace marvek {

// The points keep the order of U5C::MapPoints(). Callers take the first one as a start without
// checking, so a scene they pass in needs at least one.
std::vector<std::string> PointsOf(std::string_view scene) {
    std::vector<std::string> points;
    for (const U5C::MapPoint& point : U5C::MapPoints()) {
        if (point.way == scene) points.emplace_back(point.point);
    }
    return points;
}

Json Table(const std::string& name) {
    return Json::Parse(ReadFile(SourceFolder() / "content/tables" / (name + ".json")), name);
}

RoadLayout LayoutOf(const std::string& scene) {
    // The roads are parsed once and kept, as the row found below is an iterator into them, while
    // the travel map is read anew for each layout. The scene must have a row, since the result of
    // the search is dereferenced directly.
    static const Json kRows = Table("roads");
    const auto row =
        std::ranges::find(kRows.Items(), scene, [](const Json& each) { return each.At("scene").AsString(); });
    return {*row, Table("route_map")};
}

namespace {

/// The travel map names a place after the second of its two points.
std::string PlaceOf(const std::string& point) {
    // Held in a local, because the loop refers to items inside the table and they have to outlive
    // the loop's header.
    const Json table = Table("route_map");
    for (const Json& place : table.At("places").Items()) {
        const Json::ItemList& pair = place.At("points").Items(2);
        // A pair of A and B gives B for either of them. A point that is in no pair gives an empty
        // name.
        if (pair[0].AsString() == point || pair[1].AsString() == point) return pair[1].AsString();
    }
    return {};
}

/// Every point but the one at the start of its main road.
std::vector<std::string> FarPoints() {
    std::vector<std::string> points;
    const Json rows = Table("roads");
    for (const Json& row : rows.Items()) {
        const Json::ItemList& ends = row.At("ends").Items();
        // Counting from 1 leaves out the start: a row with the ends A, B and C adds B and C, and
        // each becomes a test of its own.
        for (std::size_t end = 1; end < ends.size(); ++end) points.push_back(ends[end].AsString());
    }
    return points;
}

/// In the right-hand lane of the main road, and down the side road if there is one to take.
std::vector<Vec3> RouteAlong(QorRoad& road, const Route* side) {
    // With a side road, the main road is followed until 8 m before the junction. For a junction at
    // z = 1000, lane points below 992 are kept, a corner point follows at 996 in the same lane,
    // and then the side road's centre from its third point on. At least one lane point must lie
    // before the junction, as the corner takes its x from the last one kept.
    constexpr float kCorner = 8;  // m
    std::vector<Vec3> route;
    for (int node = 0; node < Count(road.Navs); ++node) {
        const Vec3 point = road.LanePoint(node, 0);
        if (!side || point.z < side->centre[0].z - kCorner) route.push_back(point);
    }
    if (!side) return route;
    route.push_back({route.back().x, side->centre[0].y, side->centre[0].z - kCorner / 2});
    route.insert(route.end(), side->centre.begin() + 2, side->centre.end());
    return route;
}

// Searches the maps breadth first, with P0 as the root and the exits of each loaded scene as the
// edges.
TEST_F(RoadMapsTest, LongEveryPointStartsOnItsRoadAndIsReachedFromHome) {
    std::vector<std::string> reached{"P0"};
    const auto reach = [&](const std::string& point) {
        if (!std::ranges::count(reached, point)) reached.push_back(point);
    };
    // The list grows while it is walked, hence an index rather than an iterator, and a copy of the
    // point rather than a reference, which push_back could leave dangling.
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const std::string point = reached[next];
        SCOPED_TRACE(point);
        StartAt(point);
        ASSERT_EQ(Find<GameControl>("GameControl")->playerPoint, point);
        EXPECT_TRUE(Near(car->Position(), Find(point)->Position(), 1.5f));
        EXPECT_TRUE(IsOnRoad(car->Position(), 1.5f));
        EXPECT_FALSE(ProtectedStore().GetBool("P0")) << "no start lies in an exit";
        const Vec3 setDown = car->Position();
        game.Wait(15);
        EXPECT_LT(Distance(car->Position(), setDown), 0.3f) << "a car left alone at the start does not roll away";

        const std::string scene = U5C::WayFromPoint(point);
        // A scene has as many exits as points, and none may lead back into the same scene unless
        // it leads to P0.
        EXPECT_EQ(FindAll<QorTeleporter>().size(), PointsOf(scene).size());
        for (const Ref<QorTeleporter>& exit : FindAll<QorTeleporter>()) {
            EXPECT_TRUE(exit->GotoPoint == "P0" || U5C::WayFromPoint(exit->GotoPoint) != scene) << exit->GotoPoint;
            reach(exit->GotoPoint);
        }
    }
    // The list holds no point twice, so equal counts mean that no point of the travel map is cut
    // off from home.
    EXPECT_EQ(reached.size(), U5C::MapPoints().size());
}

TEST_F(RoadMapsTest, LongTheFirstRoadsRiverIsDeepButCanBeForded) {
    const RoadLayout layout = LayoutOf("way1");
    // Both the water level and the river's station are optional in a layout, and this test needs a
    // map that has them.
    const float level = *layout.WaterLevel();
    const Vec3 bridge = layout.Centre(*layout.Station("river"));
    StartAt("P0");
    // Casts from 20 m above the bridge's centre to 20 m below it, against terrain alone, so the
    // road surface does not get in the way. Finding no terrain throws from value() and fails the
    // test.
    const auto groundAt = [&](float right, float ahead) {
        const Vec3 above = bridge + Vec3(right, 20, ahead);
        return Raycast({above, -kUp}, 40, MaskOf(Layer::kTerrain)).value().point;
    };
    // Off to the left the bed is more than 2 m under water. At the ford it is merely under water,
    // so the drive below really is a fording.
    EXPECT_LT(groundAt(-25, 0).y, level - 2);
    EXPECT_LT(groundAt(RoadLayout::kFord, 0).y, level);

    const Vec3 from = groundAt(RoadLayout::kFord, -45), to = groundAt(RoadLayout::kFord, 60);
    car->SetPosition(from + kUp * 0.5f);
    car->LookAt(to);
    RouteDriver driver(car, {from, to});
    // At 60 frames a second this allows one minute. The loop ends on arrival or on time running
    // out, and the check of z after it tells the two apart.
    for (int frame = 0; frame < 60 * 60 && car->Position().z < to.z; ++frame) {
        driver.Drive(6);
        game.Frame();
    }
    EXPECT_GE(car->Position().z, to.z);
    EXPECT_GT(car->Position().y, level);

    // Its ripples run a second's way each second, faster than a sea's swell.
    const std::vector<Ref<Water5Ctrl>> surfaces = FindAll<Water5Ctrl>();
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(dynamic_cast<const Water5Ocean*>(&*surfaces[0]), nullptr);
    EXPECT_NEAR(SeedRunIn(game, *surfaces[0], 2), 2, 0.05f);
}

TEST_F(RoadMapsTest, LongWallsCloseEveryMapAllRound) {
    const Json rows = Table("roads");
    for (const Json& row : rows.Items()) {
        const std::string& scene = row.At("scene").AsString();
        StartAt(PointsOf(scene)[0]);
        const Ref<QorRoad> road = Find<QorRoad>("Road1");
        // Looks out from each point of the scene and from the first lane at each opened node.
        std::vector<Vec3> places;
        for (const std::string& point : PointsOf(scene)) places.push_back(Find(point)->Position());
        for (int node = 0; node < Count(road->Navs); ++node) {
            if (road->OpenedNav(node)) places.push_back(road->LanePoint(node, 0));
        }
        for (const Vec3& place : places) {
            // Sends 72 rays from each place. They start 15 m below it and fall by 5°, so a wall
            // 100 m away is met about 24 m below the place and has to reach down that far.
            for (float yaw = 0; yaw < 360; yaw += 5) {
                // Downwards and through the ground, so that it cannot pass over a wall that stands in a valley.
                const Vec3 way = Euler(5, yaw, 0) * kForward;
                ASSERT_TRUE(Raycast({place - kUp * 15.0f, way}, 4000, MaskOf(Layer::kDefault)))
                    << fmt::format("{}: from z = {} towards {}", scene, place.z, yaw);
            }
        }
    }
}

TEST_F(RoadMapsTest, ADividedRoadIsClosedDownTheMiddleButWhereASideRoadJoins) {
    const RoadLayout layout = LayoutOf("way5");
    ASSERT_TRUE(layout.Kind().divided);
    StartAt(layout.Ends()[0].point);
    const Ref<QorRoad> road = Find<QorRoad>("Road1");
    int closed = 0, open = 0;
    for (int node = 0; node < Count(road->Navs); ++node) {
        // From the inner lane of one way to that of the other, at a bumper's height.
        const Vec3 from = road->LanePoint(node, 1) + kUp * 0.4f, to = road->LanePoint(node, 2) + kUp * 0.4f;
        // The z of a node stands for its station along the road when it is compared with the
        // junctions.
        const float station = from.z;
        const bool joins = std::ranges::any_of(std::array{"left", "right"}, [&](const char* key) {
            return layout.Station(key) && std::abs(station - *layout.Station(key)) < 30;
        });
        const bool between = std::ranges::none_of(std::array{"left", "right"}, [&](const char* key) {
            return layout.Station(key) && std::abs(station - *layout.Station(key)) < 60;
        });
        const bool hit =
            Raycast({from, Normalized(to - from)}, Distance(from, to), MaskOf(Layer::kDefault)).has_value();
        // Within 30 m of a junction the middle must be open; further than 60 m from each junction
        // and 80 m from both ends it must be closed. With a junction at 1000, a node at 1020 has
        // to be open and one at 1070 closed, while one at 1045 may be either.
        const bool inside = between && station > 80 && station < layout.Length() - 80;
        if (joins || inside) {
            EXPECT_EQ(hit, inside) << "at z = " << station;
        }
        (hit ? closed : open)++;
    }
    // These totals also count the nodes that may be either, and they keep the loop from passing
    // without having met both cases.
    EXPECT_GT(closed, 100);
    EXPECT_GT(open, 4);
}

class RoadMapTest : public RoadMapsTest, public testing::WithParamInterface<std::string> {
protected:
    /// Notes which ways the traffic near the car goes, and tells whether any of it is in the way.
    bool WatchTraffic(const RouteDriver& driver) {
        constexpr float kGap = 25;  // m
        bool blocked = false;
        for (const Ref<QorTrafficCar>& other : FindAll<QorTrafficCar>()) {
            const Vec3 seen = driver.Seen(other->Owner().Position());
            if (Length(seen) > kGap) continue;
            trafficWays.insert(other->navDirection);
            blocked |= other->lane == 0 && seen.z > 0;
            EXPECT_TRUE(IsOnRoad(other->Owner().Position(), 0.6f)) << "traffic at z = " << car->Position().z;
        }
        return blocked;
    }

    // Holds 1 and -1 for the two directions. GoogleTest builds a new fixture for each test, so it
    // starts out empty.
    std::set<int> trafficWays;
};

TEST_P(RoadMapTest, LongADriverFollowsTheRoadByKeysToTheExitAt) {
    constexpr float kCruise = 14, kTurning = 4, kCreeping = 2;  // m/s
    constexpr float kJunction = 50;                             // m
    const RoadLayout layout = LayoutOf(U5C::WayFromPoint(GetParam()));
    const auto end = std::ranges::find(layout.Ends(), GetParam(), &RoadEnd::point);
    const auto index = end - layout.Ends().begin();
    // End 1 is the far end of the main road and needs no side road. From end 2 on the route is one
    // index lower, so end 2 takes Routes()[1].
    const Route* side = index > 1 ? &layout.Routes()[index - 1] : nullptr;
    const std::string start = layout.Ends()[0].point;
    // The stage is capped by the places visited, of which not all count; every journey from home has passed this one.
    if (start != "P0") ProtectedStore().SetBool("P2", true);
    StartAt(start);
    const Ref<QorRoad> road = Find<QorRoad>("Road1");
    ASSERT_TRUE(Near(car->Position(), Find("StartPos")->Position(), 1.5f));
    // Each lane is checked at each node before setting off, so that a gap there shows up as a
    // fault of the map and not of the driving.
    for (int node = 0; node < Count(road->Navs); ++node) {
        for (int lane = 0; lane < road->lanesCount; ++lane)
            ASSERT_TRUE(IsOnRoad(road->LanePoint(node, lane), 0.1f)) << "node " << node;
    }

    // A map may open further in than its first node.
    std::vector<Vec3> route = RouteAlong(*road, side);
    const auto nearest =
        std::ranges::min_element(route, {}, [&](const Vec3& point) { return Distance(point, car->Position()); });
    // Keeps one point before the nearest, so that the car starts on a leg of the route: if point 3
    // is nearest, 0 and 1 go and 2 stays. If the first is nearest, nothing is erased.
    route.erase(route.begin(), nearest - (nearest == route.begin() ? 0 : 1));
    RouteDriver driver(car, route);
    // Passing through an exit changes the stored point, which ends the loop. Otherwise it gives up
    // after ten minutes of game time, and the assertion after it fails.
    for (int frame = 0; frame < 60 * 600 && ProtectedStore().GetString("PlayerPoint") == start; ++frame) {
        const Vec3 place = car->Position();
        const bool turning = side && Distance(place, side->centre[0]) < kJunction;
        // Traffic in the way outranks the turn, so the car creeps even within 50 m of the
        // junction.
        driver.Drive(WatchTraffic(driver) ? kCreeping : turning ? kTurning : kCruise);
        ASSERT_TRUE(IsOnRoad(place, 1.5f)) << fmt::format("at {}, {}, {}", place.x, place.y, place.z);
        // A failed EXPECT in WatchTraffic does not stop the test by itself, and would be reported
        // again frame after frame.
        if (HasFailure()) return;
        game.Frame();
    }
    ASSERT_EQ(ProtectedStore().GetString("PlayerPoint"), end->leadsTo);
    EXPECT_TRUE(trafficWays.contains(-1)) << "oncoming traffic was met";

    game.Run("expect scene == \"map\" within 2");
    game.Wait(0.5);
    game.Run(fmt::format("expect Places/{}/Pin:UiImage.color == [1, 0, 0, 1]", PlaceOf(end->leadsTo)));
    game.Load("garage");
    game.Wait(0.5);
    EXPECT_GT(std::stoi(FindAll<garage>().at(0)->exps.at(0)->Text()), 0);
}

// The point itself serves as the test's name, so points have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, RoadMapTest, testing::ValuesIn(FarPoints()), [](const auto& test) { return test.param; });

}  // namespace
}  // namespace marvek
