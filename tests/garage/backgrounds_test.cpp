#include "engine/assets/template.h"
#include "engine/physics/raycast.h"
#include "garage/catalogue/cars.h"
#include "support/game_test.h"
#include "world/water/marvek_physics.h"

namespace marvek {
namespace {

using BackgroundsTest = GameTest;

TEST_F(BackgroundsTest, EachHasClearLevelGroundForTheCarAndTheCamera) {
    Instantiate("World/Sky");
    for (const std::string_view name : U5::backgrounds) {
        const Ref<Object> place = Instantiate(fmt::format("Backgrounds/{}/Background", name));
        for (float bearing = 0; bearing < 360; bearing += 30) {
            const Vec3 way = Euler(0, bearing, 0) * kForward;
            const auto ground = Raycast({way * 3.5f + kUp, -kUp}, 2, kAllLayers, Triggers::Ignore);
            ASSERT_TRUE(ground) << name;
            EXPECT_NEAR(ground->point.y, 0, 0.005f) << name;
            EXPECT_FALSE(Raycast({kUp * 0.5f, way}, 6)) << name << " at " << bearing;
        }
        DestroyNow(place);
    }
}

TEST_F(BackgroundsTest, TheSpitHasAFordDeepWaterALedgeAndABoat) {
    Instantiate("World/Sky");
    Instantiate("Backgrounds/kosa/Background");
    const MarvekPhysics& physics = CreateObject("MarvekPhysics").Add<MarvekPhysics>();
    game.Frame();
    for (float z = 0; z > -100; z -= 5) EXPECT_LT(physics.WhatAround({80, 5, z}).waterDepth, 0.5f) << z;

    const Object& boat = *Find("Boat");
    const WhatAroundInfo beyond = physics.WhatAround(boat.PointToWorld({3, 5, 0}));
    EXPECT_GT(beyond.waterDepth, 2);
    EXPECT_NEAR(physics.WhatAround(boat.PointToWorld({-3.5f, 5, 0})).floorHeight - beyond.waterHeight, 0.75f, 0.01f);
    EXPECT_NEAR(physics.GetWaterHeight({-50, -1.5f, -50}), beyond.waterHeight, 1e-3f) << "the same level from below";
}

}  // namespace
}  // namespace marvek
