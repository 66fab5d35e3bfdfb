/*
 * Plays out small scenes around the props of the first road, reached from P0: a fence, an
 * aircraft, a flag, a beacon and the decal on the player's car. Each test loads the map through
 * StartAt, finds its prop by name, sets something going and then checks the state after a given
 * time. Timing matters throughout, because the expected values assume the one second that StartAt
 * waits after loading.
 */
#include "appearance/decals/car_decals.h"
#include "driving/road_maps_test.h"
#include "engine/core/clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "garage/catalogue/cars.h"
#include "world/scenery/fence.h"
#include "world/scenery/flight.h"
#include "world/scenery/moving_textures.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

using RoadPropsTest = RoadMapsTest;

TEST_F(RoadPropsTest, ACarThatDrivesIntoAFieldFenceKnocksItOver) {
    StartAt("P0");
    const Ref<Object> fence = Find("FieldFence");
    ASSERT_TRUE(fence);
    const Vec3 across = fence->Forward();
    // The car starts 7 m in front of the fence. At 8 m/s it covers only about 0.8 m in the first
    // 0.1 s, so the first check falls before the impact and the later ones after it.
    car->SetPose(fence->Position() - across * 7.0f + kUp * 0.6f, LookRotation(across));
    car->Get<Rigidbody>()->SetVelocity(across * 8.0f);
    game.Wait(0.1);
    EXPECT_FALSE(fence->Get<Rigidbody>()) << "it stands until it is hit";
    game.Wait(2);
    // The hit swaps the components: the fence gains a Rigidbody to fall with and loses its Fence.
    ASSERT_TRUE(fence->Get<Rigidbody>());
    EXPECT_FALSE(fence->Get<Fence>());
    // An upright fence has an up.y of 1; below 0.8 it leans by more than about 37°.
    EXPECT_LT(fence->Up().y, 0.8f) << "it has fallen";
}

TEST_F(RoadPropsTest, AnAircraftCrossesTheSkyOnceWhenACarPassesAThirdOfTheWayAlong) {
    StartAt("P0");
    const Ref<Object> gate = Find("AircraftGate");
    ASSERT_TRUE(gate);
    EXPECT_FALSE(Find("Aircraft"));
    // From 10 m short of the gate at 15 m/s, the car is through in well under the 3 s allowed.
    car->SetPose(gate->Position() - gate->Forward() * 10.0f + kUp * 0.6f, gate->Rotation());
    car->Get<Rigidbody>()->SetVelocity(gate->Forward() * 15.0f);
    ASSERT_TRUE(game.WaitUntil([] { return bool(Find("Aircraft")); }, 3));
    const Ref<Object> aircraft = Find("Aircraft");
    EXPECT_GT(aircraft->Position().y - gate->Position().y, 80);
    EXPECT_TRUE(aircraft->Get<QorPlane>()->Flying());
    // The reference turns false once the aircraft is destroyed. The limit is the time for 2400 m
    // at its own speed, with 5 s to spare.
    EXPECT_TRUE(game.WaitUntil([&] { return !aircraft; }, 2400 / QorPlane::kSpeed + 5)) << "it flies past and is gone";
}

TEST_F(RoadPropsTest, TheFlagOfTheServiceBayRipplesOutFromItsPole) {
    StartAt("P0");
    const Ref<Object> flag = Find("AservicePos/Flag");
    ASSERT_TRUE(flag);
    const Ref<QorMoveTexture2D> cloth = flag->Get<QorMoveTexture2D>();
    const Asset<Material> material = flag->Get<MeshRenderer>()->SharedMaterial();
    ASSERT_EQ(cloth->materials, std::vector{material}) << "it scrolls the material that the flag is drawn with";
    EXPECT_GT(flag->Position().y - flag->Parent()->Position().y, 5) << "above the shelter's roof";

    // The folds run out along u at 0.45 of the cloth a second, a second after the road was loaded.
    const float before = material->GetTextureOffset("_MainTex").x;
    EXPECT_NEAR(before, 0.45f, 0.05f);
    constexpr int kFrames = 30;
    for (int frame = 0; frame < kFrames; ++frame) game.Frame();
    // At 60 frames a second, 30 frames add 0.225 to about 0.45. The sum stays below 1, so a wrap
    // of the offset cannot upset the comparison.
    const float expected = before + kFrames * 0.45f * Time::Delta();
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").x, expected, 1e-3f);
    EXPECT_EQ(material->GetTextureOffset("_MainTex").y, 0);
}

TEST_F(RoadPropsTest, TheBeaconOfTheServiceBayTurnsAndGlowsAfterDark) {
    StartAt("P0");
    const Ref<Object> beacon = Find("AservicePos/Beacon");
    ASSERT_TRUE(beacon);
    const Asset<Material> glass = beacon->Get<MeshRenderer>()->OwnMaterial();
    const PropertyId glow("_EmissionLM");
    const Quat before = beacon->LocalRotation();
    game.Frame();
    EXPECT_GT(Angle(before, beacon->LocalRotation()), 1) << "it turns by day too";

    // A lamp looks at the sky only every few seconds, so it may light up to 400 frames late.
    const Ref<Sky> sky = Find<Sky>("Sky");
    // Each hour asks for the opposite of the one before, so a beacon stuck on or off fails. The 8
    // s allowed are 480 frames, more than the longest delay.
    for (const auto& [hour, lit] : {std::pair(23.0f, true), {12.0f, false}, {1.0f, true}}) {
        sky->SetDayTime(hour);
        EXPECT_TRUE(game.WaitUntil([&] { return (glass->GetFloat(glow) > 1) == lit; }, 8)) << "at " << hour << " h";
    }
}

TEST_F(RoadPropsTest, ATunedCarWearsItsDecalOnTheRoadThoughTheGarageWasNeverOpened) {
    // The car has to be stored before the map loads, for the scene to set it up with its tuning.
    U5::StoreCar("SamaraV1");
    StartAt("P0");
    EXPECT_EQ(car->Get<CarDecals>()->decalName, "numbers");
    const Ref<Object> sides = car->FindChild("Decals/Sides");
    EXPECT_TRUE(sides->ActiveSelf());
    EXPECT_EQ(sides->Get<MeshRenderer>()->OwnMaterial()->MainTexture(),
              TryLoad<Texture>("Textures/Decals/numbers_sides"));
}

}  // namespace
}  // namespace marvek
