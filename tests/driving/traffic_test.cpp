/*
 * Exercises the road's traffic in a running game: how the node list is built, where cars drive,
 * how they react to the player and to nightfall, and how the road counts them. LoadEmpty clears
 * the road, after which tests set down cars by node and lane and let game time pass; the long run
 * alone keeps the traffic that Load brings. road->vehicles is held against the cars found in the
 * scene, so the two must change together.
 */
#include "driving/road_test.h"
#include "driving/traffic/qor_traffic_car.h"
#include "engine/physics/rigidbody.h"
#include "world/scenery/qor_sprite_opt.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

class TrafficTest : public RoadTest {
protected:
    /// With no cars but those that the test adds.
    void LoadEmpty() {
        Load();
        // With a limit of 0 the road does not refill while the old cars go, yet a direct
        // AddVehicle still sets one down.
        road->MaxVehicles = 0;
        for (const Ref<QorTrafficCar>& car : FindAll<QorTrafficCar>()) car->DestroyCar();
        game.Frame();
    }

    Ref<QorTrafficCar> Add(int node, int lane) {
        road->AddVehicle(node, lane);
        // Relies on the newest car coming last in the list. Where the road declines the spot, this
        // would give an older car, or be undefined with none there.
        return FindAll<QorTrafficCar>().back();
    }
};

TEST_F(TrafficTest, ARoadBuiltAtActivationLeavesOutASpareNodePerLaneAndTheEditorsBuildTakesThemAll) {
    LoadEmpty();
    ASSERT_EQ(Count(road->Navs), kNodes);
    for (int i = 0; i < kNodes; ++i) EXPECT_EQ(road->Navs[i]->Position().z, 100 * i) << i;

    road->CreateRoadFromNavsM();
    ASSERT_EQ(Count(road->Navs), kNodes + 3);
    EXPECT_EQ(road->Navs.back()->Name(), fmt::format("Nav{}", kNodes + 2));
    EXPECT_EQ(Count(road->ENavs.back()->lanes), 4);
}

TEST_F(TrafficTest, LongRunsBothWaysInItsLanesAndKeepsCountForTenMinutes) {
    ProtectedStore().SetString("PlayerPoint", "StartPos");
    ProtectedStore().SetInt("TrafficDensity", INT32_MAX);
    Load();
    std::set<int> lanes;
    for (int second = 0; second < 600; ++second) {
        game.Wait(1);
        const auto cars = FindAll<QorTrafficCar>();
        ASSERT_EQ(road->vehicles, Count(cars));
        ASSERT_LE(road->vehicles, 33);
        for (const Ref<QorTrafficCar>& car : cars) {
            // Lanes 0 to 3 lie at x = 6, 2, -2 and -6; the first two run along +z, the others
            // back.
            ASSERT_NEAR(car->Owner().Position().x, 6 - 4 * car->lane, 0.5f);
            ASSERT_NEAR(car->Owner().Position().y, 0, 0.1f);
            ASSERT_GT(car->Owner().Forward().z * (car->lane < 2 ? 1 : -1), 0.99f);
            if (car->speed_ms > 10) lanes.insert(car->lane);
        }
    }
    EXPECT_EQ(lanes.size(), 4u);
    EXPECT_GT(road->vehId, 100);
}

TEST_F(TrafficTest, QueuesBehindAStoppedPlayer) {
    LoadEmpty();
    std::vector<Ref<Object>> queue = {control->car};
    // Nodes are 100 m apart, so the five set out from about z = 900 to 500, behind the player at
    // 1000.
    for (const int node : {9, 8, 7, 6, 5}) queue.push_back(Add(node, 1)->Owner());
    game.Wait(60);
    for (std::size_t i = 1; i < queue.size(); ++i) {
        const float gap = queue[i - 1]->Position().z - queue[i]->Position().z;
        EXPECT_GT(gap, 5) << i;
        EXPECT_LT(gap, 25) << i;
        EXPECT_LT(queue[i]->Get<QorTrafficCar>()->speed_ms, 0.5f) << i;
    }
    EXPECT_NEAR(control->car->Position().z, 1000, 0.1f);
}

TEST_F(TrafficTest, ACarThatIsHitSlowsThePlayerAndPullsUpFlashing) {
    LoadEmpty();
    const Ref<QorTrafficCar> car = Add(11, 1);
    game.Wait(3);
    control->car->SetPosition(car->Owner().Position() - kForward * 8.0f);
    control->car->Get<Rigidbody>()->SetVelocity(kForward * 30.0f);
    game.Wait(1.5);
    EXPECT_TRUE(car->emergency);
    EXPECT_LT(Length(control->car->Get<Rigidbody>()->Velocity()), 15);

    const Ref<Object> indicator = car->Owner().FindChild("Indicator");
    EXPECT_TRUE(game.WaitUntil([&] { return indicator->Active(); }, 1));
    // Seen on and then off again, the indicator flashes rather than just being lit.
    EXPECT_TRUE(game.WaitUntil([&] { return !indicator->Active(); }, 1));
    EXPECT_TRUE(game.WaitUntil([&] { return car->speed_ms < 0.1f; }, 30));
}

TEST_F(TrafficTest, LightsUpAtNight) {
    LoadEmpty();
    const Ref<QorSpriteOpt> lamp = Add(11, 2)->Owner().GetInChildren<QorSpriteOpt>();
    for (const float hour : {13.0f, 23.0f}) {
        Find<Sky>("Sky")->DayTime = hour;
        game.Wait(0.2);
        EXPECT_EQ(lamp->visible, hour > 20);
    }
}

TEST_F(TrafficTest, NoCarIsSetDownInTheWayOfOneThatComesUpItsLane) {
    LoadEmpty();
    const Ref<QorTrafficCar> coming = Add(4, 0);
    ASSERT_TRUE(game.WaitUntil([&] { return coming->Owner().Position().z > 460; }, 20));
    // Node 5 is at z = 500, less than 40 m ahead of the coming car.
    road->AddVehicle(5, 0);
    EXPECT_EQ(road->vehicles, 1) << "the spot itself is free, but a car is about to pass it";
    road->AddVehicle(5, 1);
    EXPECT_EQ(road->vehicles, 2) << "the next lane is clear";
}

TEST_F(TrafficTest, EachCarLeavesTheCountOnce) {
    LoadEmpty();
    road->MaxDistance = 2000;
    EXPECT_FALSE(Add(20, 0)->valid) << "it has no node to drive to";
    const Ref<QorTrafficCar> leaving = Add(19, 0);
    const Ref<QorTrafficCar> far = Add(3, 0);
    Add(11, 3);
    road->AddVehicle(3, 0);
    EXPECT_EQ(road->vehicles, 3) << "a spot is not taken twice";

    EXPECT_TRUE(game.WaitUntil([&] { return !leaving; }, 12));
    road->ExtraDeleteVehicle();
    far->DestroyCar();
    game.Frame();
    // 3 less the car that drove off is 2, and the two calls above may take off just one more
    // between them.
    EXPECT_EQ(road->vehicles, 1);
    EXPECT_EQ(FindAll<QorTrafficCar>().size(), 1u);
}

}  // namespace
}  // namespace marvek
