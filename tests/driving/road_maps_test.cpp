#include <set>

#include "driving/scene/game_control.h"
#include "driving/traffic/qor_road.h"
#include "driving/traffic/qor_traffic_car.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/store.h"
#include "shell/utilities/game_tables.h"
#include "support/game_test.h"
#include "vehicle/controller/axis_car_controller.h"
#include "world/triggers/exits.h"

namespace marvek {
namespace {

std::vector<std::string> PointsOf(std::string_view scene) {
    std::vector<std::string> points;
    for (const U5C::MapPoint& point : U5C::MapPoints()) {
        if (point.way == scene) points.emplace_back(point.point);
    }
    return points;
}

std::set<std::string> Scenes() {
    std::set<std::string> scenes;
    for (const U5C::MapPoint& point : U5C::MapPoints()) scenes.emplace(point.way);
    return scenes;
}

class RoadMapsTest : public GameTest {
protected:
    RoadMapsTest() {
        SetLogLevel(LogLevel::Warning);
        PlainStore().SetInt("FirstControlSetup", 1);
        ProtectedStore().SetBool("isChamp", false);
    }
    ~RoadMapsTest() override { SetLogLevel(LogLevel::Info); }

    void StartAt(const std::string& point) {
        ProtectedStore().SetString("PlayerPoint", point);
        game.Load(U5C::WayFromPoint(point));
        game.Wait(1);
        car = Find<GameControl>("GameControl")->car;
    }

    static bool IsOnRoad(const Vec3& place, float tolerance) {
        return Raycast({place + kUp * tolerance, -kUp}, 2 * tolerance, MaskOf(Layer::kRoad)).has_value();
    }

    void Hold(const char* key, bool down) {
        if (down != std::exchange(held_[key], down)) game.Run(fmt::format("key {} {}", key, down ? "down" : "up"));
    }

    Ref<Object> car;

private:
    std::map<std::string, bool> held_;
};

TEST_F(RoadMapsTest, LongEveryPointStartsOnItsRoadAndIsReachedFromHome) {
    std::vector<std::string> reached{"P0"};
    const auto reach = [&](const std::string& point) {
        if (!std::ranges::count(reached, point)) reached.push_back(point);
    };
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const std::string point = reached[next];
        SCOPED_TRACE(point);
        StartAt(point);
        ASSERT_EQ(Find<GameControl>("GameControl")->playerPoint, point);
        EXPECT_TRUE(Near(car->Position(), Find(point)->Position(), 1.5f));
        EXPECT_TRUE(IsOnRoad(car->Position(), 1.5f));
        EXPECT_FALSE(ProtectedStore().GetBool("P0")) << "no start lies in an exit";

        const std::string scene = U5C::WayFromPoint(point);
        EXPECT_EQ(FindAll<QorTeleporter>().size(), PointsOf(scene).size());
        for (const Ref<QorTeleporter>& exit : FindAll<QorTeleporter>()) {
            EXPECT_TRUE(exit->GotoPoint == "P0" || U5C::WayFromPoint(exit->GotoPoint) != scene) << exit->GotoPoint;
            reach(exit->GotoPoint);
        }
    }
    EXPECT_EQ(reached.size(), U5C::MapPoints().size());
}

class RoadMapTest : public RoadMapsTest, public testing::WithParamInterface<std::string> {};

TEST_P(RoadMapTest, LongADriverFollowsTheRoadByKeysToItsFarExit) {
    constexpr float kLookAhead = 14, kCruise = 14, kGap = 25;  // m, m/s, m
    constexpr float kSteeringGain = 0.08f, kSlack = 0.01f;     // of full lock: for each metre aside, and what is let be
    const std::string start = PointsOf(GetParam())[0];
    StartAt(start);
    const Ref<QorRoad> road = Find<QorRoad>("Road1");
    ASSERT_TRUE(Near(car->Position(), Find("StartPos")->Position(), 1.5f));
    for (int node = 0; node < Count(road->Navs); ++node) {
        for (int lane = 0; lane < road->lanesCount; ++lane)
            ASSERT_TRUE(IsOnRoad(road->LanePoint(node, lane), 0.1f)) << "node " << node;
    }

    int node = 1;
    std::set<int> trafficWays;
    for (int frame = 0; frame < 60 * 600 && ProtectedStore().GetString("PlayerPoint") == start; ++frame) {
        const Vec3 place = car->Position();
        const auto local = [&](const Vec3& point) { return Inverse(car->Rotation()) * (point - place); };
        while (road->LanePoint(node, 0).z < place.z || Distance(road->LanePoint(node, 0), place) < kLookAhead) ++node;
        const Vec3 to = road->LanePoint(node, 0), from = road->LanePoint(node - 1, 0);
        const Vec3 aim = local(to + Normalized(from - to) * (Distance(to, place) - kLookAhead));
        bool blocked = false;
        for (const Ref<QorTrafficCar>& other : FindAll<QorTrafficCar>()) {
            const Vec3 seen = local(other->Owner().Position());
            if (Length(seen) > kGap) continue;
            trafficWays.insert(other->navDirection);
            blocked |= other->lane == 0 && seen.z > 0;
            ASSERT_TRUE(IsOnRoad(other->Owner().Position(), 0.6f)) << "traffic at z = " << place.z;
        }
        const float speed = Length(car->Get<Rigidbody>()->Velocity());
        Hold("W", speed < kCruise && !blocked);
        Hold("S", speed > (blocked ? 4 : kCruise + 2));
        const float toSteer = kSteeringGain * aim.x - car->Get<AxisCarController>()->steering;
        Hold("D", toSteer > kSlack);
        Hold("A", toSteer < -kSlack);
        ASSERT_TRUE(IsOnRoad(place, 1.5f)) << fmt::format("at {}, {}, {}", place.x, place.y, place.z);
        game.Frame();
    }
    const std::string next = ProtectedStore().GetString("PlayerPoint");
    game.Run("expect scene == \"map\" within 2");
    EXPECT_NE(U5C::WayFromPoint(next), GetParam());
    EXPECT_TRUE(ProtectedStore().GetBool(next));
    EXPECT_GT(ProtectedStore().GetFloat("sa1"), 350);
    EXPECT_TRUE(trafficWays.contains(-1)) << "oncoming traffic was met";
}

INSTANTIATE_TEST_SUITE_P(, RoadMapTest, testing::ValuesIn(Scenes()), [](const auto& test) { return test.param; });

}  // namespace
}  // namespace marvek
