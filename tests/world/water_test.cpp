/*
 * Checks what water does to height queries, to a car's engine and to the camera's view. The
 * fixture lays flat ground with its top at height 0, and Pool adds trigger boxes of water on it.
 * Tests add, move or destroy pools while the game runs, then wait a moment for the components to
 * notice.
 */
#include "engine/render/graphics.h"
#include "engine/store/store.h"
#include "support/game_test.h"
#include "vehicle/stored_car.h"
#include "world/water/in_water.h"
#include "world/water/marvek_physics.h"

namespace marvek {
namespace {

class WaterTest : public GameTest {
protected:
    WaterTest() {
        Spawn(R"({"layer": "Terrain", "components": {"BoxCollider": {"center": [0, -1, 0], "size": [400, 2, 400]}}})");
    }

    /// 20 m across, with its surface 3 m above the ground.
    Object& Pool(float x) {
        // The box is 6 m high and centred on the ground, so half of it lies below and the surface
        // is at 3.
        Object& pool = Spawn(R"({"tag": "water", "layer": "Water", "components": {
            "BoxCollider": {"size": [20, 6, 20], "isTrigger": true}, "WaterDescription": {"color": "#204030"}}})");
        pool.SetPosition({x, 0, 0});
        return pool;
    }
};

TEST_F(WaterTest, HeightsComeFromRaysAndAMapThatIsGoneIsSkipped) {
    Object& pool = Pool(0);
    Spawn(R"({"position": [5, 4, 0], "components": {"BoxCollider": {}}})");
    const MarvekPhysics& physics = CreateObject("MarvekPhysics").Add<MarvekPhysics>();
    game.Frame();

    const WhatAroundInfo open = physics.WhatAround({0, 5, 0});
    EXPECT_TRUE(open.isInWaterArea);
    EXPECT_NEAR(open.waterDepth, 3, 1e-3f);
    // The box at x 5 is centred at height 4, above the water, so a ray from 6 meets it first.
    EXPECT_FALSE(physics.WhatAround({5, 6, 0}).isInWaterArea) << "on a jetty";
    EXPECT_EQ(physics.WhatAround({900, 5, 0}).floorHeight, GroundProbe::kNoGround);
    EXPECT_EQ(physics.GetWaterHeight({0, 1, 0}), 6) << "from inside, the box's own numbers";
    DestroyNow(pool);
    EXPECT_EQ(physics.GetWaterHeight({0, 1, 0}), GroundProbe::kNoGround);
}

TEST_F(WaterTest, AnIntakeUnderWaterStallsTheEngineAlsoInWaterThatCameLater) {
    const Ref<Drivetrain> engine = PlaceCar("Uaz", CreateObject("stand"))->Get<Drivetrain>();
    // Reaches from x 90 to 110, so the car at the origin starts dry although the scene has water.
    Pool(100);
    game.Wait(2);
    EXPECT_GT(engine->rpm, 500);

    Object& flood = Pool(0);
    game.Wait(0.2);
    EXPECT_LT(engine->rpm, 20);
    DestroyNow(flood);
    game.Wait(0.2);
    EXPECT_FALSE(engine->in_water);
}

TEST_F(WaterTest, ASnorkelKeepsTheEngineRunningInDeeperWater) {
    // Lowers the surface from 3 m to 1.45 m.
    Pool(0).SetPosition({0, -1.55f, 0});  // up to the windows
    for (const bool snorkel : {false, true}) {
        // Set before the car is placed, so that it is built with or without the snorkel.
        ProtectedStore().SetInt("Uaz_snorkel", snorkel);
        const Ref<Object> car = PlaceCar("Uaz", CreateObject("stand"));
        game.Wait(2);
        EXPECT_EQ(car->Get<Drivetrain>()->rpm > 500, snorkel);
        DestroyNow(car);
    }
}

TEST_F(WaterTest, TheViewTurnsMurkyAndClearsAgain) {
    // The far pool comes first, so the camera must pick the water it is in, not the first one
    // made.
    Pool(100);
    Pool(0);
    Object& camera =
        Spawn(R"({"name": "Cam", "position": [0, 1, 0], "components": {"Camera": {}, "QorWaterCamera": {}}})");
    const Environment& air = Graphics::Get().environment;
    game.Wait(0.1);
    EXPECT_TRUE(air.fog && air.fogMode == FogMode::Exponential);
    EXPECT_EQ(ToColor32(air.fogColor), (Color32{0x20, 0x40, 0x30}));

    camera.SetPosition({0, 4, 0});
    game.Wait(0.1);
    EXPECT_FALSE(air.fog);
}

}  // namespace
}  // namespace marvek
