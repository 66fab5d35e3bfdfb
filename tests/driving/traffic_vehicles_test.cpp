/*
 * Checks the traffic cars one kind at a time on the straight road, then lets traffic run on a
 * winding, hilly road made up in code. HeightAt and MiddleAt describe that road: Load builds the
 * ground and the nodes from them, and the tests measure cars against the same formulas, so a
 * change there moves both sides. A test must call Load before it uses `player`, which is set
 * there.
 */
#include "driving/road_test.h"
#include "driving/traffic/qor_car_number.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"

namespace marvek {
namespace {

using TrafficVehiclesTest = RoadTest;

TEST_F(TrafficVehiclesTest, EachDrivesOnTurningWheelsWithAPlateAndAColourOfItsOwn) {
    ProtectedStore().SetInt("colortraffic", 1);
    ProtectedStore().SetString("PlayerPoint", "StartPos");
    Load();
    Spawn(R"({"template": "Traffic/CarNumbers"})");
    road->MaxVehicles = 0;
    for (const Ref<QorTrafficCar>& car : FindAll<QorTrafficCar>()) car->DestroyCar();
    game.Frame();

    std::set<std::string> plates;
    std::set<float> reds;
    int kinds = 0;
    for (const Asset<Template>& sample : LoadAll<Template>("Traffic")) {
        if (!sample->Root().Get<QorTrafficCar>()) continue;
        SCOPED_TRACE(sample->Path());
        ++kinds;
        // With a single sample to choose from, AddVehicle can set down only this kind. The car
        // before it is already gone, so FindFirst finds the new one.
        road->vehicle_sample = {sample};
        road->AddVehicle(10, 0);
        const Ref<QorTrafficCar> car = FindFirst<QorTrafficCar>();
        game.Wait(2);
        EXPECT_GT(car->speed_ms, 4);

        const Object& wheel = *car->wheels.at(0);
        // The road lies at height 0, so the height of the hub is the radius of a wheel that just
        // touches it.
        const float radius = wheel.Position().y;
        EXPECT_NEAR(wheel.GetInChildren<MeshRenderer>()->SharedMesh()->GetBounds().max.y, radius, 0.015f);
        const Vec3 spoke = wheel.Up();
        const float from = wheel.Position().z;
        game.Wait(0.1);
        // A wheel that rolls without slipping covers angle times radius. Angle cannot tell more
        // than half a turn, so the wait must stay short: at a radius of 0.3 m that is 0.94 m of
        // travel, or 9.4 m/s over 0.1 s.
        const float rolled = Angle(spoke, wheel.Up()) * kDegToRad * radius;
        EXPECT_NEAR(rolled, wheel.Position().z - from, 0.1f);

        plates.insert(car->Get<QorCarNumber>()->number_mesh->SharedMaterial()->Path());
        if (!car->parts.empty()) reds.insert(car->parts.front()->SharedMaterial()->MainColor().r);
        car->DestroyCar();
        game.Frame();
    }
    EXPECT_GE(kinds, 6);
    // Plates and colours may repeat between kinds; more than three different ones are enough.
    EXPECT_GT(plates.size(), 3u);
    EXPECT_GT(reds.size(), 3u);
}

/// A road of two lanes that swings from side to side in bends of 110 m radius, over hills of 9 %.
class WindingRoadTest : public GameTest {
protected:
    static constexpr float kLength = 2400, kNodeStep = 20, kLane = 1.9f;  // m

    // Steepest where the sine crosses 0, at 7 / 80 = 0.0875 m up for each metre along z.
    static float HeightAt(float z) { return 7 * std::sin(z / 80); }
    static Pose MiddleAt(float z) {
        const auto at = [](float along) { return Vec3(90 * std::sin(along / 100), HeightAt(along), along); };
        // Looks along the chord from 1 m before to 1 m after, so the pose turns with the bend and
        // tilts with the slope.
        return {at(z), LookRotation(at(z + 1) - at(z - 1))};
    }

    /// To the right of the middle.
    static float Offset(const Vec3& place) {
        // Searches for the point of the middle line abreast of the place, moving z by most of the
        // distance still left ahead. The road is up to 1.35 m long per metre of z, so a full step
        // would overshoot in the slanting stretches; with 0.8, an error of 1 m shrinks to about
        // 0.2 m at worst in each round, and to some 2 mm after four.
        float z = place.z;
        const auto local = [&] { return Inverse(MiddleAt(z).rotation) * (place - MiddleAt(z).position); };
        for (int i = 0; i < 4; ++i) z += 0.8f * local().z;
        return local().x;
    }

    /// The player stands `aside` m to the right of the middle, halfway along.
    void Load(float aside) {
        SetLogLevel(LogLevel::Warning);
        Mesh ground;
        ground.parts.emplace_back();
        for (float z = -40; z < kLength + 40; z += 4) {
            const auto next = static_cast<std::uint32_t>(ground.positions.size());
            for (const float x : {-150.0f, 150.0f}) ground.positions.emplace_back(x, HeightAt(z), z);
            // The first row has none behind it to join up with.
            if (next == 0) continue;
            // Two triangles join this row to the last. With next = 2 the indices are 0, 2, 3 and
            // 0, 3, 1.
            for (const std::uint32_t back : {3, 1, 0, 3, 0, 2}) ground.parts[0].indices.push_back(next + 1 - back);
        }
        AddFile("Hills.glb", ground.ToGltf());
        Json scene = Json::Parse(R"({"objects": [
            {"name": "Road1", "components": {"QorRoad": {"$style": "country", "ManualRoad": true}}},
            {"template": "Driving/Scene", "unpack": true}, {"template": "Traffic/Scene", "unpack": true},
            {"template": "World/Sky"}, {"layer": "Terrain", "components": {"MeshCollider": {"mesh": "Hills"}}}]})",
                                 "hills");
        const auto placed = [](const std::string& name, const Vec3& position, const Quat& rotation = {}) {
            return Json::Object({{"name", name}, {"position", position}, {"rotation", EulerAngles(rotation)}});
        };
        for (int i = 0; i * kNodeStep <= kLength; ++i) {
            const Pose pose = MiddleAt(i * kNodeStep);
            Json node = placed(fmt::format("Nav{}", i), pose.position, pose.rotation);
            node["components"]["QorNav"] = Json::Object();
            // As children of the node the lane points turn with it, so both lanes stay 1.9 m from
            // the middle through the bends.
            node["children"] =
                Json::Array({placed("LaneForward1", kRight * kLane), placed("LaneBack1", -kRight * kLane)});
            // Relies on Road1 being the first object in the list above.
            scene["objects"].Items()[0]["children"].Push(node);
        }
        // 1131 / 80 is 4.5 pi, where the sine is 1 and the road 7 m up.
        const Pose start = MiddleAt(1131);  // on a crest
        scene["objects"].Push(
            placed("StartPos", start.position + start.rotation * Vec3(aside, 0.2f, 0), start.rotation));
        AddFile("Scenes/hills.scene.json", scene.Dump());
        game.Load("hills");
        game.Wait(1);
        player = Find<GameControl>("GameControl")->car;
        // Kinematic, so neither gravity nor a car that touches it moves the player.
        player->Get<Rigidbody>()->SetKinematic(true);
    }
    // Undoes the level set in Load, even when an ASSERT has ended the test early.
    ~WindingRoadTest() override { SetLogLevel(LogLevel::Info); }

    Ref<Object> player;
};

TEST_F(WindingRoadTest, LongTrafficKeepsItsLanesAndTheGroundForTenMinutes) {
    // 9 m is well outside the lanes at 1.9 m, so the player does not hold up the traffic.
    Load(9);
    std::set<int> passed[2];
    float worstAside = 0, worstHeight = 0;
    for (int look = 0; look < 2400; ++look) {
        game.Wait(0.25);
        const auto cars = FindAll<QorTrafficCar>();
        ASSERT_EQ(Find<QorRoad>("Road1")->vehicles, Count(cars));
        for (const Ref<QorTrafficCar>& car : cars) {
            // Leaves out cars far from the player, and the first 20 looks, which are 5 s.
            if (car->pcar_distance > 200 || look < 20) continue;
            const Vec3 place = car->Owner().Position();
            worstAside = std::max(worstAside, std::abs(Offset(place) - kLane * car->navDirection));
            worstHeight = std::max(worstHeight, std::abs(place.y - HeightAt(place.z)));
            passed[car->lane].insert(car->id);
        }
    }
    EXPECT_LT(worstAside, 0.9f);
    EXPECT_LT(worstHeight, 0.3f);
    for (const std::set<int>& lane : passed) EXPECT_GT(lane.size(), 10u);
}

TEST_F(WindingRoadTest, TrafficQueuesBehindAPlayerWhoStandsInABend) {
    Load(kLane);
    game.Wait(300);
    // Sorted by z, so neighbours in the map are neighbours in the queue; the player comes last, as
    // the cars in this lane must all be behind.
    std::map<float, Vec3> queue{{player->Position().z, player->Position()}};
    for (const Ref<QorTrafficCar>& car : FindAll<QorTrafficCar>()) {
        const Vec3 place = car->Owner().Position();
        if (car->navDirection < 0) continue;
        EXPECT_LT(place.z, player->Position().z);
        if (car->speed_ms < 0.5f) queue[place.z] = place;
    }
    ASSERT_GT(queue.size(), 4u);
    for (auto ahead = std::next(queue.begin()); ahead != queue.end(); ++ahead) {
        EXPECT_GT(Distance(std::prev(ahead)->second, ahead->second), 5.5f)
            << "those who wait do not creep into each other";
    }
}

}  // namespace
}  // namespace marvek
