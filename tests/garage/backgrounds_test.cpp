/*
 * Loads the background scenes and probes them with rays, the water queries of MarvekPhysics and a
 * run of many frames. The first test holds for all names in U5::backgrounds, while the other two
 * look closely at one scene, its depths and its waves. The water tests let a frame pass after
 * adding MarvekPhysics before they ask it anything.
 */
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/raycast.h"
#include "garage/catalogue/cars.h"
#include "support/game_test.h"
#include "world/water/marvek_physics.h"
#include "world/water_surface.h"

namespace marvek {
namespace {

using BackgroundsTest = GameTest;

TEST_F(BackgroundsTest, EachHasClearLevelGroundForTheCarAndTheCamera) {
    Instantiate("World/Sky");
    for (const std::string_view name : U5::backgrounds) {
        const Ref<Object> place = Instantiate(fmt::format("Backgrounds/{}/Background", name));
        for (float bearing = 0; bearing < 360; bearing += 30) {
            const Vec3 way = Euler(0, bearing, 0) * kForward;
            // The ray starts 3.5 out and 1 above the origin and goes down 2, so it finds ground
            // between heights 1 and -1. Triggers are ignored, as they would be hit without being
            // ground.
            const auto ground = Raycast({way * 3.5f + kUp, -kUp}, 2, kAllLayers, Triggers::Ignore);
            ASSERT_TRUE(ground) << name;
            EXPECT_NEAR(ground->point.y, 0, 0.005f) << name;
            // A level ray at half height must meet nothing for 6 units, or the car or the camera
            // circling it would run into something.
            EXPECT_FALSE(Raycast({kUp * 0.5f, way}, 6)) << name << " at " << bearing;
        }
        // Removed at once, so that the rays for the next scene do not hit this one.
        DestroyNow(place);
    }
}

TEST_F(BackgroundsTest, TheSpitHasAFordDeepWaterALedgeAndABoat) {
    Instantiate("World/Sky");
    Instantiate("Backgrounds/kosa/Background");
    const MarvekPhysics& physics = CreateObject("MarvekPhysics").Add<MarvekPhysics>();
    game.Frame();
    // Follows the line x = 80 from z = 0 to -95 in steps of 5, so a deep hole narrower than a step
    // could lie between two probes.
    for (float z = 0; z > -100; z -= 5) EXPECT_LT(physics.WhatAround({80, 5, z}).waterDepth, 0.5f) << z;

    const Object& boat = *Find("Boat");
    // The points are given in the boat's own space, so the test still holds if the boat is moved:
    // deep water on one side, the ledge on the other.
    const WhatAroundInfo beyond = physics.WhatAround(boat.PointToWorld({3, 5, 0}));
    EXPECT_GT(beyond.waterDepth, 2);
    EXPECT_NEAR(physics.WhatAround(boat.PointToWorld({-3.5f, 5, 0})).floorHeight - beyond.waterHeight, 0.75f, 0.01f);
    EXPECT_NEAR(physics.GetWaterHeight({-50, -1.5f, -50}), beyond.waterHeight, 1e-3f) << "the same level from below";
}

TEST_F(BackgroundsTest, WavesRollInOnTheSpitFadeInAndBreakWithASoundOnItsBeach) {
    Instantiate("World/Sky");
    Instantiate("Backgrounds/kosa/Background");
    const MarvekPhysics& physics = CreateObject("MarvekPhysics").Add<MarvekPhysics>();
    game.Frame();
    const std::vector<Ref<Water5Ocean>> seas = FindAll<Water5Ocean>();
    ASSERT_EQ(seas.size(), 1u);
    EXPECT_NEAR(SeedRunIn(game, *seas[0], 2), 0.6f, 0.02f) << "the sea's swell rolls slowly";

    const std::vector<Ref<Water5Wave>> waves = FindAll<Water5Wave>();
    ASSERT_GE(waves.size(), 10u);

    struct Seen {
        // The extremes start beyond any real value, so the first frame sets them.
        float nearest = 1e9f, farthest = -1e9f, faintest = 1, fullest = 0;
        bool broke = false;
        Vec3 ashore;
    };
    std::vector<Seen> seen(waves.size());
    for (int frame = 0; frame < 12 * 60; ++frame) {
        game.Frame();
        for (std::size_t i = 0; i < waves.size(); ++i) {
            const Object& foam = waves[i]->Owner();
            // The foam's up direction points out to sea, so this is the distance from the shore
            // line through the origin. It shrinks as the wave rolls in.
            const float out = Dot(foam.Position(), foam.Up());
            // The place is kept along with the smallest distance, because the wave has started
            // again further out by the time the depths are checked.
            if (out < seen[i].nearest) seen[i].nearest = out, seen[i].ashore = foam.Position();
            seen[i].farthest = std::max(seen[i].farthest, out);
            const float alpha = waves[i]->Get<Renderer>()->OwnMaterial()->GetFloat("_Alpha");
            seen[i].faintest = std::min(seen[i].faintest, alpha);
            seen[i].fullest = std::max(seen[i].fullest, alpha);
            // The sound may be over before the run ends, so having played in any one frame is
            // remembered.
            seen[i].broke = seen[i].broke || waves[i]->Get<AudioSource>()->Playing();
        }
    }
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const Vec3 seaward = waves[i]->Owner().Up(), ashore = seen[i].ashore;
        EXPECT_GT(seen[i].farthest - seen[i].nearest, 12) << "it rolls in from out at sea";
        EXPECT_LT(seen[i].faintest, 0.2f);
        EXPECT_GT(seen[i].fullest, 0.9f);
        EXPECT_TRUE(seen[i].broke);
        // It breaks where the sea meets the sand.
        EXPECT_GT(physics.WhatAround(ashore + seaward * 3.0f + kUp * 5.0f).waterDepth, 0.02f)
            << ashore.x << " " << ashore.z;
        // Three units towards the sea there is water and one and a half towards the land there is
        // none, which places the break at the water's edge.
        EXPECT_LT(physics.WhatAround(ashore - seaward * 1.5f + kUp * 5.0f).waterDepth, 0.01f)
            << ashore.x << " " << ashore.z;
    }
}

}  // namespace
}  // namespace marvek
