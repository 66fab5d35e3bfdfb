/*
 * Watches the traffic on the baked road maps: that it keeps to its lanes and apart, queues behind
 * a stopped player, pulls up after a crash and lights its lamps at night. Load comes first in each
 * test, as it fills the layout, the road and the car on which the other helpers of the fixture
 * depend. The layout tells where things ought to be, and the live road and its cars tell where
 * they are. One test runs on every scene in the table of roads, and the others on a map chosen by
 * name.
 */
#include <map>
#include <set>

#include "common/ground_distance.h"
#include "driving/road_maps_test.h"
#include "driving/traffic/qor_traffic_car.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "world/night/night_switches.h"
#include "world/scenery/qor_sprite_opt.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

/// How far a point lies from a segment, on the map.
float FromSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    // The clamp keeps the nearest point within the segment, and the lower bound avoids a division
    // by zero when both ends coincide. For the point (3, 12) and a segment from (0, 0) to (0, 10),
    // t is 1.2 cut to 1, and the distance about 3.6.
    const float t = Clamp(Dot(point - from, along) / std::max(Dot(along, along), 1e-6f), 0.0f, 1.0f);
    return Distance(point, from + along * t);
}

// Half the sum of two such lengths is the distance between centres at which cars in a line touch.
float LengthOf(const QorTrafficCar& car) {
    return car.Get<BoxCollider>()->Size().z;
}

std::vector<std::string> Scenes() {
    std::vector<std::string> scenes;
    const Json rows = Table("roads");
    for (const Json& row : rows.Items()) scenes.push_back(row.At("scene").AsString());
    return scenes;
}

/// A road map with its traffic, and the player's car somewhere along it.
class TrafficMapTest : public RoadMapsTest, public testing::WithParamInterface<std::string> {
protected:
    void Load(const std::string& scene) {
        // Filled in here, since the scene is not known when the fixture is built.
        layout.emplace(LayoutOf(scene));
        StartAt(PointsOf(scene)[0]);
        road = Find<QorRoad>("Road1");
    }

    /// On the ground, `aside` m to the right of the centre line.
    void StandAt(float station, float aside) {
        // Places on the map are x and z, so the y of this one is the world's z. The ray finds
        // ground between 500 m above and 500 m below zero, and value() throws if there is none.
        // Its mask takes in terrain and road alone, which keeps it from landing on other things.
        const Vec2 place = layout->Beside(station, aside);
        const Vec3 above(place.x, 500, place.y);
        car->SetPosition(Raycast({above, -kUp}, 1000, MaskOf(Layer::kTerrain, Layer::kRoad)).value().point +
                         kUp * 0.5f);
        car->SetRotation(layout->PoseAt(station).rotation);
    }

    /// Between the lane points of the nodes just passed and to come; a car that has just arrived is short of its node.
    float FromLane(const QorTrafficCar& each) const {
        const Vec2 place = OnMap(each.Owner().Position());
        const auto lanePoint = [&](int node) { return OnMap(road->LanePoint(node, each.lane)); };
        float aside = FromSegment(place, lanePoint(each.nav), lanePoint(each.nextNav));
        // The node before lies against the direction of travel: a car at node 10 with direction -1
        // came from 11. At the end of a map there may be no such node, and then the first distance
        // stands.
        if (const int before = each.nav - each.navDirection; HasIndex(road->Navs, before))
            aside = std::min(aside, FromSegment(place, lanePoint(before), lanePoint(each.nav)));
        return aside;
    }

    std::vector<Ref<QorTrafficCar>> Traffic() const { return FindAll<QorTrafficCar>(); }

    /// The node at the end of the sharpest bend, well inside the map.
    int Bend() const {
        constexpr int kSpan = 5, kFromEnds = 40;  // nodes
        const auto heading = [&](int node) { return OnMap(road->Navs[node]->Forward()); };
        // A road without any bend gives node 40. Among equal turns the first wins, and the margin
        // of 40 nodes also keeps node - kSpan in range.
        int sharpest = kFromEnds;
        float most = 0;
        for (int node = kFromEnds; node < Count(road->Navs) - kFromEnds; ++node) {
            const float turn = Angle(heading(node - kSpan), heading(node));
            if (turn > most) std::tie(sharpest, most) = std::pair(node, turn);
        }
        return sharpest;
    }

    /// In the outer forward lane, braked.
    void StopAt(int node) {
        car->SetPosition(road->LanePoint(node, 0) + kUp * 0.3f);
        car->SetRotation(road->Navs[node]->Rotation());
        // The key is pressed and not released, so the car stays braked after this returns.
        game.Run("key Space down\nwait 2");
    }

    std::optional<RoadLayout> layout;
    Ref<QorRoad> road;
};

TEST_P(TrafficMapTest, LongKeepsItsLanesTheGroundAndItsCountForTenMinutesOn) {
    constexpr float kInLane = 1.2f;       // from its line, m; a car spawned between two nodes cuts to the second
    constexpr float kFacing = 0.97f;      // the cosine of 14°
    constexpr float kOnGround = 0.3f;     // m
    constexpr float kWalk = 10.0f / 60;   // m a frame
    constexpr float kClearOfExits = 200;  // m
    ProtectedStore().SetInt("TrafficDensity", QorRoad::kHighestDensity);
    Load(GetParam());
    // Off the carriageway, so that nobody waits for the player, and up and down the map, so that traffic comes and
    // goes.
    const float verge = -(layout->Kind().width / 2 + 4);
    // Kinematic, so that physics does not move the car between the places StandAt gives it.
    car->Get<Rigidbody>()->SetKinematic(true);
    float station = kClearOfExits, onward = 1;
    std::set<int> lanes;
    for (int frame = 1; frame <= 60 * 600; ++frame) {
        station += onward * kWalk;
        // Turns round 200 m from either end. The first step is added before this check, so
        // starting right on the limit does not turn the car back.
        if (station < kClearOfExits || station > layout->Length() - kClearOfExits) onward = -onward;
        StandAt(station, verge);
        game.Frame();
        // The car moves every frame, but the traffic is examined once a second.
        if (frame % 60 != 0) continue;

        SCOPED_TRACE(fmt::format("after {} s", frame / 60));
        const auto cars = Traffic();
        // The road's own count, the children of its container and the cars found in the scene must
        // agree, or one was lost or left behind.
        ASSERT_EQ(road->vehicles, Count(cars));
        ASSERT_EQ(road->AllVehicles->ChildCount(), Count(cars));
        for (const Ref<QorTrafficCar>& each : cars) {
            const Object& body = each->Owner();
            // Taken from one node to the next in the car's own order, so the same check of heading
            // serves both directions.
            const Vec2 way = OnMap(road->LanePoint(each->nextNav, each->lane) - road->LanePoint(each->nav, each->lane));
            ASSERT_TRUE(each->valid);
            ASSERT_LT(FromLane(*each), kInLane) << "car " << each->id << " in lane " << each->lane;
            ASSERT_GT(Dot(Normalized(OnMap(body.Forward())), Normalized(way)), kFacing) << "car " << each->id;
            ASSERT_TRUE(IsOnRoad(body.Position(), kOnGround)) << "car " << each->id;
            for (const Ref<QorTrafficCar>& other : cars) {
                // Compares each pair once, by the lower id, and only within a lane; it also skips
                // the car itself.
                if (other->id <= each->id || other->lane != each->lane) continue;
                ASSERT_GT(Distance(body.Position(), other->Owner().Position()),
                          (LengthOf(*each) + LengthOf(*other)) / 2)
                    << "cars " << each->id << " and " << other->id << " are inside each other";
            }
            // A lane counts as driven only by a car that really moves, not by one standing in it.
            if (each->speed_ms > 5) lanes.insert(each->lane);
        }
    }
    EXPECT_EQ(Count(lanes), road->lanesCount) << "every lane of both ways is driven";
}

// Runs once, without a parameter, although the fixture can take one, so GetParam() must not be
// called here.
TEST_F(TrafficMapTest, LongQueuesBehindAPlayerWhoStopsInABend) {
    constexpr float kBehind = 300;  // m
    ProtectedStore().SetInt("TrafficDensity", QorRoad::kHighestDensity);
    Load("way3");
    StopAt(Bend());
    const Vec3 stopped = car->Position();
    game.Wait(240);

    // Sorted by distance from the player, so that the walk below goes from the front of the queue
    // to its back.
    std::map<float, Ref<QorTrafficCar>> queue;
    for (const Ref<QorTrafficCar>& each : Traffic()) {
        EXPECT_FALSE(each->emergency) << "car " << each->id << " ran into the player";
        const float away = Distance(each->Owner().Position(), stopped);
        if (each->lane == 0 && each->speed_ms < 0.5f && away < kBehind) queue[away] = each;
    }
    ASSERT_GE(queue.size(), 4u);
    EXPECT_LT(queue.begin()->first, 30) << "the first waits right behind the player";
    Vec3 ahead = car->Position();
    // Stands for the length of the player's car. With a first car 4.4 m long, the centres must be
    // more than 4.2 m apart.
    float aheadLength = 4;
    for (const auto& [away, each] : queue) {
        const Vec3 place = each->Owner().Position();
        EXPECT_LT(car->PointToLocal(place).z, 0) << "car " << each->id << " waits behind";
        EXPECT_LT(FromLane(*each), 1.2f) << "car " << each->id << " waits in its lane";
        // Most stop about their own gap behind the next, but one that comes up fast brakes late and can stop short
        // of it; it never touches.
        EXPECT_GT(Distance(place, ahead), (aheadLength + LengthOf(*each)) / 2) << "car " << each->id;
        EXPECT_LT(Distance(place, ahead), 35) << "car " << each->id << " is part of the queue";
        ahead = place;
        aheadLength = LengthOf(*each);
    }
    EXPECT_LT(Distance(car->Position(), stopped), 0.3f) << "nobody pushed the player";
}

TEST_F(TrafficMapTest, ACarThatIsHitInABendSlowsThePlayerAndPullsUpFlashing) {
    constexpr float kRamming = 30;  // m/s
    constexpr int kBehind = 12;     // nodes, near enough for the traffic to stay about the player
    Load("way3");
    // The limit goes to zero before the cars are destroyed, so that the road does not refill, and
    // a frame passes before it is raised to let in the one car of this test.
    road->MaxVehicles = 0;
    for (const Ref<QorTrafficCar>& each : Traffic()) each->DestroyCar();
    game.Frame();
    car->SetPosition(road->LanePoint(Bend() - kBehind, 0) + kUp * 0.3f);
    car->SetRotation(road->Navs[Bend() - kBehind]->Rotation());
    road->MaxVehicles = 1;
    road->AddVehicle(Bend() - 5, 0);
    const Ref<QorTrafficCar> hit = Traffic().at(0);
    // Gives the new car time to gather speed, so that it is hit while moving.
    game.Wait(3);
    ASSERT_GT(hit->speed_ms, 5);
    const Object& body = hit->Owner();
    // Set 8 m behind in the same heading and much faster, the player runs into it within the next
    // 1.5 s.
    car->SetPosition(body.Position() - body.Forward() * 8.0f + kUp * 0.3f);
    car->SetRotation(body.Rotation());
    car->Get<Rigidbody>()->SetVelocity(body.Forward() * kRamming);
    game.Wait(1.5);
    EXPECT_TRUE(hit->emergency);
    EXPECT_LT(Length(car->Get<Rigidbody>()->Velocity()), kRamming / 2);

    // Waiting for each side to light and then go dark tells flashing from a steady light.
    for (const auto* side : {&hit->left_lights, &hit->right_lights}) {
        const Ref<Object> indicator = side->at(0);
        EXPECT_TRUE(game.WaitUntil([&] { return indicator->Active(); }, 1));
        EXPECT_TRUE(game.WaitUntil([&] { return !indicator->Active(); }, 1));
    }
    EXPECT_TRUE(game.WaitUntil([&] { return hit->speed_ms < 0.1f; }, 30));
    // It has stopped but still counts as traffic: it was not removed.
    EXPECT_EQ(road->vehicles, 1);
}

TEST_F(TrafficMapTest, ItsLampsLightAtNightAndNotByDay) {
    constexpr float kLampsSeenWithin = 250;  // m, by the measure of traffic
    Load("way5");
    // Read once for all three hours, as nobody drives the car in this test.
    const Vec3 eye = Camera::Main()->Owner().Position();
    // Day, night and day again, so the lamps have to go off as well as on.
    for (const float hour : {13.0f, 23.0f, 9.0f}) {
        Find<Sky>("Sky")->SetDayTime(hour);
        game.Wait(0.5);
        const bool night = Find<Sky>("Sky")->isNight;
        ASSERT_EQ(night, hour > 20);
        int near = 0;
        for (const Ref<QorTrafficCar>& each : Traffic()) {
            // Cars in the last 20 of the range are passed over, since near the limit their lamps
            // may be off for distance alone.
            if (SqrMagnitudeXZ(each->Owner().Position(), eye) > kLampsSeenWithin - 20) continue;
            ++near;
            for (const Ref<Object>& lamp : each->lights)
                EXPECT_EQ(lamp->Get<Renderer>()->Enabled(), night) << "car " << each->id << " at " << hour << " h";
            for (const Ref<Object>& beam : each->Get<QorNightMeshes>()->nightMeshes)
                EXPECT_EQ(beam->Active(), night) << "car " << each->id << " at " << hour << " h";
        }
        // Without cars near enough, the checks above would pass having looked at nothing.
        EXPECT_GT(near, 2) << "at " << hour << " h";
    }
}

INSTANTIATE_TEST_SUITE_P(, TrafficMapTest, testing::ValuesIn(Scenes()), [](const auto& test) { return test.param; });

}  // namespace
}  // namespace marvek
