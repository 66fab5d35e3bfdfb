#include "driving/road_maps_test.h"
#include "driving/traffic/qor_road.h"
#include "driving/traffic/qor_traffic_car.h"
#include "playtest/route_driver.h"
#include "world/figures/pedestrian.h"

namespace marvek {
namespace {

class VillagersTest : public RoadMapsTest {
protected:
    /// Every car on the map: the player's and the traffic's.
    std::vector<Ref<Object>> Cars() const {
        std::vector<Ref<Object>> cars{car};
        for (const Ref<QorTrafficCar>& other : FindAll<QorTrafficCar>()) cars.emplace_back(&other->Owner());
        return cars;
    }

    /// Fails where a villager stands on the carriageway with a car within a few metres of it.
    void WatchVillagers() {
        constexpr float kPassing = 5;  // m
        for (const Ref<IBrain>& villager : villagers) {
            const Vec3 place = villager->Owner().Position();
            if (!IsOnRoad(place, 0.3f)) continue;
            for (const Ref<Object>& other : Cars()) {
                const Vec2 apart{other->Position().x - place.x, other->Position().z - place.z};
                EXPECT_GT(Length(apart), kPassing) << villager->Owner().Name() << " on the road at z = " << place.z
                                                   << " as " << other->Name() << " passed";
            }
        }
    }

    /// In the lane 40 m ahead of the car, unless the traffic is about to pass there.
    bool SetDownAhead(IBrain& villager, const std::vector<Vec3>& route) const {
        constexpr float kAhead = 40, kClear = 50;  // m
        const auto ahead =
            std::ranges::find_if(route, [&](const Vec3& point) { return point.z > car->Position().z + kAhead; });
        if (ahead == route.end()) return false;
        for (const Ref<QorTrafficCar>& other : FindAll<QorTrafficCar>()) {
            if (Distance(other->Owner().Position(), *ahead) < kClear) return false;
        }
        villager.Owner().SetPosition(*ahead);
        return true;
    }

    std::vector<Ref<IBrain>> villagers;
};

// Along the street of the village in the lane, while the traffic comes and goes; and one villager is set down in the
// lane ahead of the car, and must get out of its way in time.
TEST_F(VillagersTest, LongNoVillagerStandsInTheRoadWhenACarPassesThroughTheVillage) {
    constexpr float kSpeed = 11;  // m/s, about 40 km/h
    StartAt("P6");
    villagers = FindAll<IBrain>();
    ASSERT_GE(villagers.size(), 3u);
    const Ref<QorRoad> road = Find<QorRoad>("Road1");
    std::vector<Vec3> route;
    for (int node = 0; node < Count(road->Navs); ++node) {
        const Vec3 point = road->LanePoint(node, 0);
        if (point.z > car->Position().z - 20) route.push_back(point);
    }
    RouteDriver driver(car, route);

    bool waited = false, setDown = false;
    for (int frame = 0; frame < 60 * 60 && car->Position().z < 700 && !HasFailure(); ++frame) {
        if (!setDown && frame >= 60 * 5) setDown = SetDownAhead(*villagers[0], route);
        driver.Drive(kSpeed);
        game.Frame();
        WatchVillagers();
        for (const Ref<IBrain>& villager : villagers) waited |= villager->Get<Pedestrian>()->waiting;
    }
    EXPECT_GT(car->Position().z, 700) << "the car came through";
    EXPECT_TRUE(setDown);
    EXPECT_TRUE(waited);
    for (const Ref<IBrain>& villager : villagers) EXPECT_EQ(villager->Health, 1) << villager->Owner().Name();
}

}  // namespace
}  // namespace marvek
