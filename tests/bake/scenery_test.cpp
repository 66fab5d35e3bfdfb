/*
 * Checks the shaping of ground around a road, and then the finished proving ground. The first test
 * builds a plan from hills and a winding route and compares its heights with the road and the
 * terrain mesh. The others load the track as the game does and probe it with physics rays for
 * level, surface and enclosure, or draw it and count the cost. Rays into the track need its
 * colliders, so the fixture spawns it before a test begins.
 */
#include "bake/mesh/ray_caster.h"
#include "bake/scenery/paving.h"
#include "engine/core/random.h"
#include "engine/physics/raycast.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "support/game_test.h"

namespace marvek {
namespace {

TEST(GroundPlanTest, HillsNeverComeThroughAWindingRoad) {
    const Route road{SmoothPath({{20, 0, 20}, {150, 4, 90}, {60, 9, 230}, {240, 5, 330}, {380, 0, 300}}, 6)};
    // The hills know nothing of the road, so the plan itself has to bring the ground under it.
    const auto hills = [](Vec2 place) { return 50 * Noise(place.x / 90, place.y / 90) - 10; };
    const GroundPlan ground({{0, 0}, {400, 400}}, hills, {road}, {});
    const Shape surface = RoadSurface(road);
    for (const Shape::Vertex& edge : surface.vertices) {
        // Above zero the ground stays hidden under the road, and below 0.4 m the road does not
        // float.
        const float above = edge.position.y - ground.HeightAt(OnMap(edge.position));
        EXPECT_THAT(above, testing::AllOf(testing::Gt(0), testing::Lt(0.4f))) << edge.uv.y;
    }

    const RayCaster terrain(ground.Terrain());
    // The fixed seed tries the same fifty places on each run.
    Random random(1);
    for (int i = 0; i < 50; ++i) {
        // A circle of radius 199 around the middle stays 1 m inside the plan of 400 by 400.
        const Vec2 place = Vec2(200) + random.InUnitCircle() * 199.0f;
        const RayCaster::Hit hit = terrain.Cast({{place.x, 100, place.y}, -kUp}).value();
        EXPECT_NEAR(hit.point.y, ground.HeightAt(place), 1e-3f);
        EXPECT_GT(hit.normal.y, 0);
    }
}

class ProvingGroundTest : public GameTest {
protected:
    ProvingGroundTest() : GameTest({.width = 160, .height = 90}) { Spawn(R"({"template": "Tracks/Polygon"})"); }

    // The ray starts 4 m up, so anything higher is not seen. Where it meets nothing, value()
    // throws and the test fails.
    static RayHit Under(float x, float z) { return Raycast({{x, 4, z}, -kUp}).value(); }
};

TEST_F(ProvingGroundTest, TheStripIsLevelAndClearUpToItsEndWall) {
    // Steps of 7 m give 250 rows, the last at 1593.
    for (float z = -150; z < 1595; z += 7) {
        for (const float x : {-7.5f, 0.0f, 7.5f}) {
            ASSERT_NEAR(Under(x, z).point.y, 0, 0.01f) << x << ", " << z;
            ASSERT_EQ(Under(x, z).material->name, "Track") << x << ", " << z;
        }
    }
    for (const float x : {-8.0f, 0.0f, 8.0f}) {
        // Half a metre up, the first thing ahead has to be the wall, so an obstacle anywhere
        // before it fails this.
        EXPECT_EQ(Raycast({{x, 0.5f, 0}, kForward}).value().collider->Owner().Name(), "measure");
    }
}

TEST_F(ProvingGroundTest, HasEveryKindOfGroundAndNoWayOut) {
    const std::pair<Vec2, std::string> places[] = {
        {{-15, 210}, "Grass"}, {{52, 170}, "OffRoad"}, {{60, 300}, "Sand"}, {{20, 448}, "DirtTrack"}};
    // The second number of a place is z in the world.
    for (const auto& [place, surface] : places) EXPECT_EQ(Under(place.x, place.y).material->name, surface);
    // One ray for each degree, 25 m up, so a gap between two rays can slip through.
    for (float bearing = 0; bearing < 360; bearing += 1) {
        EXPECT_TRUE(Raycast({{100, 25, 700}, Euler(0, bearing, 0) * kForward}, 1000, MaskOf(Layer::kDefault)))
            << bearing;
    }
}

TEST_F(ProvingGroundTest, LongLookRoundLeavesRoomInTheBudgetForACarAndTheControls) {
    Spawn(R"({"template": "World/Sky"})");
    Object& camera = Spawn(R"({"tag": "MainCamera", "components": {"Camera": {"farClip": 1500}}})");
    for (const auto& [quality, triangles] : {std::pair(4, 150'000), {0, 33'000}}) {
        Graphics::Get().SetQualityLevel(quality);
        // The first three numbers are the camera's place and the fourth its heading in degrees.
        for (const Vec4& view :
             {Vec4(0, 2, -6, 0), Vec4(0, 2, 500, 0), Vec4(0, 2, 1100, 180), Vec4(200, 5, 900, -110)}) {
            camera.SetPose(Vec3(view), Euler(0, view.w, 0));
            // The counts belong to the picture just drawn, so they are read only after it.
            game.Shot();
            EXPECT_LT(Graphics::Get().Stats().drawCalls, 140) << quality << ", " << view.z;
            EXPECT_LT(Graphics::Get().Stats().triangles, triangles) << quality << ", " << view.z;
        }
    }
}

}  // namespace
}  // namespace marvek
