/*
 * Tries out Vehicle on a small template written by the constructor, together with the plain
 * functions of simple_vehicle that work out speed and wheel turn. Make spawns the vehicle
 * inactive, so that a test can alter it or call Init itself; Place also activates it and runs a
 * frame, after which it is set up. Distances are given from the player's car, which Load leaves
 * standing on a road without other traffic. Some tests then let the game run, while others call a
 * single method by hand to see its effect alone.
 */
#include "driving/traffic/vehicle.h"

#include "driving/road_test.h"
#include "driving/traffic/qor_traffic_car.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

/// The wheel is a cube 0.6 m high, so half its way round is 3.14 x 0.3 m.
constexpr float kHalfCircumference = 3.14f * 0.3f;

class VehicleTest : public RoadTest {
protected:
    VehicleTest() {
        // The speeds are in km/h here. The upper box spans heights 0.3 to 1.5 m, and the Slab
        // below it, on another layer, fills 0 to 0.3 m and meets the road. The Lamp starts
        // inactive, so a test that finds it lit knows that the vehicle did it.
        AddFile("TestVehicle.template.json", R"({"layer": "Traffic", "components": {
            "Rigidbody": {"mass": 1000, "freezeRotation": true},
            "BoxCollider": {"center": [0, 0.9, 0], "size": [1.7, 1.2, 4]},
            "MeshRenderer": {"mesh": "Meshes/Cube", "material": "Scenery/Painted"},
            "AudioSource": {"clip": "Cars/Sounds/shift", "playOnCreate": false},
            "Vehicle": {"min_speed": 36, "max_speed": 72, "wheels": ["Wheel"], "lights": ["Lamp"], "signal": true}},
          "children": [
            {"name": "Wheel", "position": [0.8, 0.3, 1.2], "children": [{"name": "Tyre", "scale": [0.2, 0.6, 0.6],
              "components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Scenery/Painted"}}}]},
            {"name": "Lamp", "active": false},
            {"name": "Slab", "layer": "Default", "components": {"BoxCollider": {"center": [0, 0.15, 0], "size": [1.7, 0.3, 4], "material": "Surfaces/Slide"}}}]})");
    }

    /// The road's own traffic keeps away.
    void Load() {
        RoadTest::Load();
        // Set before the cars go, so that the road does not replace them in the frame that
        // follows.
        road->MaxVehicles = 0;
        for (const Ref<QorTrafficCar>& car : FindAll<QorTrafficCar>()) car->DestroyCar();
        game.Frame();
    }

    /// In the lane beside the player's car, `ahead` m in front of it, facing along +z or back towards it. It is
    /// inactive, so that a test may change it before it starts.
    Vehicle& Make(float ahead, bool oncoming = false) {
        const float z = control->car->Position().z + ahead;
        Object& object = Spawn(fmt::format(R"({{"template": "TestVehicle", "active": false, "position": [-2, 0, {}],
                                                "rotation": [0, {}, 0]}})",
                                           z, oncoming ? 180 : 0));
        // The reference is good only while the object lives; a test that expects it to vanish
        // holds a Ref to the object instead.
        return *object.Get<Vehicle>();
    }

    Vehicle& Place(float ahead, bool oncoming = false) {
        Vehicle& vehicle = Make(ahead, oncoming);
        vehicle.Owner().SetActive(true);
        // This frame lets the vehicle start and set itself up.
        game.Frame();
        return vehicle;
    }

    void SetHour(float hour) {
        Find<Sky>("Sky")->SetDayTime(hour);
        Find<Sky>("Sky")->FirstInit();
    }

    static Ref<Rigidbody> Body(Vehicle& vehicle) { return vehicle.Get<Rigidbody>(); }
};

TEST_F(VehicleTest, ItSetsItselfUpInMetresASecondAndDrivesStraightOnAtItsStartSpeed) {
    Load();
    Vehicle& vehicle = Place(40);
    EXPECT_TRUE(vehicle.Ready());
    // 36 km/h / 3.6 is 10 m/s, and 72 km/h is 20.
    EXPECT_FLOAT_EQ(vehicle.min_speed, 10);
    EXPECT_FLOAT_EQ(vehicle.max_speed, 20);
    EXPECT_GE(vehicle.startspeed, 10);
    EXPECT_LE(vehicle.startspeed, 20);
    EXPECT_NEAR(vehicle.wheel_circle_length, kHalfCircumference, 1e-4f);
    EXPECT_EQ(vehicle.lm, Vehicle::kObstacles);
    EXPECT_EQ(vehicle.gc, control);
    EXPECT_TRUE(vehicle.sky);

    // Calling it again must not divide the speeds a second time.
    vehicle.Init();
    // Another division by 3.6 would leave 5.6.
    EXPECT_FLOAT_EQ(vehicle.max_speed, 20);

    const Vec3 from = vehicle.Owner().Position();
    game.Wait(1);
    const Vec3 moved = vehicle.Owner().Position() - from;
    EXPECT_NEAR(moved.z, vehicle.startspeed, 0.6f);
    EXPECT_NEAR(moved.x, 0, 0.01f);
    EXPECT_NEAR(Body(vehicle)->Velocity().z, vehicle.speed, 1e-3f);
    EXPECT_FALSE(vehicle.obtacle);
}

TEST_F(VehicleTest, BeforeItIsSetUpItDoesNothing) {
    Load();
    Vehicle& vehicle = Make(-500);
    vehicle.OnPhysicsStep();
    EXPECT_FALSE(vehicle.Ready());
    EXPECT_EQ(vehicle.speed, 0);
    EXPECT_EQ(vehicle.max_speed, 72);
    EXPECT_EQ(vehicle.pcar_distance, 0);  // nor does it look for the player, 500 m ahead of it
    game.Frame();
    // A vehicle that is set up goes once it is 100 m behind the player, so at 500 m its survival
    // shows that the check did not run.
    EXPECT_TRUE(vehicle.Owner().Get<Vehicle>());
}

TEST_F(VehicleTest, AWheelTurnsBySpeedTimes180OverHalfItsWayRoundEachSecond) {
    // 10 m/s over 0.942 m: 1910.8 degrees a second, 38.2 in a physics step.
    EXPECT_NEAR(simple_vehicle::WheelTurn(10, kHalfCircumference, 0.02f), 38.217f, 1e-3f);
    EXPECT_EQ(simple_vehicle::WheelTurn(10, 0, 0.02f), 0);  // a wheel without a renderer never turns

    Load();
    Vehicle& vehicle = Place(40);
    vehicle.SetEnabled(false);
    // Slow enough for Angle, which reaches no further than 180 degrees: at 1 m/s the wheel turns
    // 191 degrees a second, 3.8 in a step of 0.02 s.
    vehicle.speed = 1;
    Object& wheel = *vehicle.wheels[0];
    const Vec3 spoke = wheel.Up();
    vehicle.RotateWheels();
    EXPECT_NEAR(Angle(spoke, wheel.Up()), 1 * 180 / kHalfCircumference * Time::Delta(), 1e-2f);
    // The axle stays in line with the vehicle, so the wheel has turned about that axis alone.
    EXPECT_NEAR(Dot(wheel.Right(), vehicle.Owner().Right()), 1, 1e-5f);
}

TEST_F(VehicleTest, ItIsGoneOnceThePlayerIsAHundredAheadOrItSixHundred) {
    Load();
    const struct {
        float ahead;  // of the player's car, m
        bool kept;
    } cases[] = {{-99, true}, {-101, false}, {149, true}, {599, true}, {601, false}};
    // Pairs on either side of the limits, 100 m behind the player and 600 m ahead; 149 lies well
    // inside.
    for (const auto& [ahead, kept] : cases) {
        SCOPED_TRACE(ahead);
        Vehicle& vehicle = Make(ahead);
        const Ref<Object> object = &vehicle.Owner();
        // The object stays inactive and is set up and checked by hand, so it is judged at exactly
        // this distance, before it can drive on.
        vehicle.Init();
        vehicle.CheckOutOfRoad();
        EXPECT_NEAR(vehicle.pcar_distance, ahead, 0.2f);
        // The object goes with the frame, not in the call, and its Ref then turns false.
        game.Frame();
        EXPECT_EQ(bool(object), kept);
        Destroy(object);
        game.Frame();
    }
}

TEST_F(VehicleTest, ItsWheelsShowOnlyWithin150AheadOfThePlayer) {
    Load();
    for (const auto& [ahead, shown] : {std::pair(140.0f, true), {160.0f, false}}) {
        Vehicle& vehicle = Place(ahead);
        // At no more than 20 m/s it drives 2 m at most in this time, so 140 and 160 stay on their
        // own sides of 150.
        game.Wait(0.1);
        EXPECT_EQ(vehicle.wheels[0]->GetInChildren<Renderer>(Search::All)->Enabled(), shown);
        Destroy(vehicle.Owner());
    }
}

TEST_F(VehicleTest, BelowTheRoadItIsPutBackAtNoughtButNotJustUnderIt) {
    Load();
    Vehicle& vehicle = Place(40);
    vehicle.SetEnabled(false);
    // The limit lies between the two depths: 5 cm under stays as it is, 20 cm under is lifted to
    // 0.
    for (const auto& [height, after] : {std::pair(-0.05f, -0.05f), {-0.2f, 0.0f}}) {
        vehicle.Owner().SetPosition({-2, height, vehicle.Owner().Position().z});
        vehicle.CheckOutOfRoad();
        EXPECT_FLOAT_EQ(vehicle.Owner().Position().y, after);
    }
}

TEST_F(VehicleTest, ItsLightsAndGlowAreOnAtNightOnly) {
    Load();
    // The hour is set before the vehicle is placed, so it starts by day and the change to night
    // happens while it drives.
    SetHour(12);
    Vehicle& vehicle = Place(40);
    Object& lamp = *vehicle.lights[0];
    EXPECT_FALSE(vehicle.nightPrepared);
    EXPECT_FALSE(lamp.ActiveSelf());

    SetHour(23);
    game.Wait(0.1);
    EXPECT_TRUE(vehicle.nightPrepared);
    EXPECT_TRUE(lamp.ActiveSelf());
    EXPECT_EQ(vehicle.Get<Renderer>()->SharedMaterial()->GetFloat("_EmissionLM"), 3);

    // Back to day, since the lights must also go out on a vehicle that has had them on.
    SetHour(12);
    game.Wait(0.1);
    EXPECT_FALSE(lamp.ActiveSelf());
    EXPECT_EQ(vehicle.Get<Renderer>()->SharedMaterial()->GetFloat("_EmissionLM"), 0);
}

TEST_F(VehicleTest, ItBrakesHardForThePlayersCarAndCreepsUpToItWithoutATouch) {
    Load();
    // Head on at 20 m/s, in the player's own lane.
    Vehicle& vehicle = Make(50, true);
    // Still in km/h, as the vehicle has not started. With the least speed equal to the greatest,
    // the start speed can only be 20 m/s.
    vehicle.min_speed = 72;
    vehicle.Owner().SetPosition(control->car->Position() + Vec3(0, 0, 50));
    vehicle.Owner().SetActive(true);
    const Vec3 car = control->car->Position();
    game.Wait(0.3);
    // Easing off at 5 m/s in a second would take only 1.5 from the 20 in this time; braking at 45
    // can take 13.5.
    EXPECT_LT(vehicle.speed, 15);  // far harder than it could ease off

    // It keeps its ray's length short of the car, and so closes in ever more slowly.
    game.Wait(20);
    EXPECT_LT(vehicle.speed, 0.5f);
    EXPECT_GT(vehicle.Owner().Position().z - car.z, 4.5f);
    EXPECT_TRUE(Near(control->car->Position(), car, 0.1f));
}

TEST_F(VehicleTest, WithSomethingAheadItSoundsItsHornOneStepInTen) {
    // Braking takes off 45 x 0.02 = 0.9 and stops at 0, so 0.5 does not become negative. With a
    // clear road the speed moves by 5 x 0.02 = 0.1 towards the range of 10 to 20, from below or
    // from above.
    EXPECT_FLOAT_EQ(simple_vehicle::NextSpeed(10, 10, 20, true, 0.02f), 9.1f);
    EXPECT_FLOAT_EQ(simple_vehicle::NextSpeed(0.5f, 10, 20, true, 0.02f), 0);
    EXPECT_FLOAT_EQ(simple_vehicle::NextSpeed(8, 10, 20, false, 0.02f), 8.1f);
    EXPECT_FLOAT_EQ(simple_vehicle::NextSpeed(25, 10, 20, false, 0.02f), 24.9f);

    Load();
    // Just beyond its bumper, where it sees it even when it stands.
    Spawn(fmt::format(
        R"({{"layer": "Traffic", "position": [-2, 0, {}], "components": {{"BoxCollider": {{"size": [2, 3, 2]}}}}}})",
        control->car->Position().z + 14));
    for (const bool signal : {true, false}) {
        // The vehicle's front is 2 m ahead of its middle, at 12, and the near face of the obstacle
        // is at 13.
        Vehicle& vehicle = Place(10);
        vehicle.signal = signal;
        AudioSource& horn = *vehicle.Get<AudioSource>();
        int sounded = 0;
        constexpr int kSteps = 2000;
        for (int i = 0; i < kSteps; ++i) {
            // Called directly with no frame between, so the vehicle stays put and each step meets
            // the same obstacle.
            vehicle.OnPhysicsStep();
            ASSERT_TRUE(vehicle.obtacle);
            sounded += horn.Playing();
            // Silenced after each step, or one sounding would be counted again in the next.
            horn.Stop();
        }
        // 2000 steps should give about 200 soundings, with 50 allowed either way.
        EXPECT_NEAR(sounded, signal ? kSteps / 10 : 0, kSteps / 40);
        Destroy(vehicle.Owner());
        game.Frame();
    }
}

}  // namespace
}  // namespace marvek
