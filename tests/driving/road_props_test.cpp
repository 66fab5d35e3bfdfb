#include "driving/road_maps_test.h"
#include "engine/physics/rigidbody.h"
#include "world/scenery/fence.h"
#include "world/scenery/flight.h"

namespace marvek {
namespace {

using RoadPropsTest = RoadMapsTest;

TEST_F(RoadPropsTest, ACarThatDrivesIntoAFieldFenceKnocksItOver) {
    StartAt("P0");
    const Ref<Object> fence = Find("FieldFence");
    ASSERT_TRUE(fence);
    const Vec3 across = fence->Forward();
    car->SetPose(fence->Position() - across * 7.0f + kUp * 0.6f, LookRotation(across));
    car->Get<Rigidbody>()->SetVelocity(across * 8.0f);
    game.Wait(0.1);
    EXPECT_FALSE(fence->Get<Rigidbody>()) << "it stands until it is hit";
    game.Wait(2);
    ASSERT_TRUE(fence->Get<Rigidbody>());
    EXPECT_FALSE(fence->Get<Fence>());
    EXPECT_LT(fence->Up().y, 0.8f) << "it has fallen";
}

TEST_F(RoadPropsTest, AnAircraftCrossesTheSkyOnceWhenACarPassesAThirdOfTheWayAlong) {
    StartAt("P0");
    const Ref<Object> gate = Find("AircraftGate");
    ASSERT_TRUE(gate);
    EXPECT_FALSE(Find("Aircraft"));
    car->SetPose(gate->Position() - gate->Forward() * 10.0f + kUp * 0.6f, gate->Rotation());
    car->Get<Rigidbody>()->SetVelocity(gate->Forward() * 15.0f);
    ASSERT_TRUE(game.WaitUntil([] { return bool(Find("Aircraft")); }, 3));
    const Ref<Object> aircraft = Find("Aircraft");
    EXPECT_GT(aircraft->Position().y - gate->Position().y, 80);
    EXPECT_TRUE(aircraft->Get<QorPlane>()->Flying());
    EXPECT_TRUE(game.WaitUntil([&] { return !aircraft; }, 2400 / QorPlane::kSpeed + 5)) << "it flies past and is gone";
}

}  // namespace
}  // namespace marvek
