/*
 * Drives bodies into boxes and meshes and checks where they end up, with steps of 0.02 s. The
 * tests cover fast bodies that could pass a thin wall between two steps, sliding over the seams of
 * a mesh, coming to rest and falling asleep, bouncing, and repeating a whole run exactly. Expected
 * places and speeds come from plain mechanics, with a small tolerance. Tests that loop over cases
 * destroy the objects of one case before the next, because the cases share the same place.
 */
#include "engine/physics/physics.h"
#include "physics_test.h"

namespace marvek {
namespace {

class CollisionTest : public PhysicsTest {
protected:
    /// Each shape, dropped from 1.5 m above its resting place, on a box and on a mesh.
    void ExpectEachComesToRest(std::span<const char* const> shapes,
                               std::initializer_list<bool> meshes = {false, true}) {
        for (const bool mesh : meshes) {
            // Both floors have their top at height 0. The mesh is one tile of 1000 m with its
            // corner at -500, -500, so the line between its two triangles runs where x + z = 0,
            // and the drop at 300, -300 lands right on it.
            Object& floor = mesh ? Ground(Tiles(1, 1, 1000), {-500, 0, -500}) : Floor();
            for (const char* shape : shapes) {
                Object& object = Spawn(
                    fmt::format(R"({{"name": "Thing", "position": [300, 2, -300], "components": {{{}}}}})", shape));
                const Rigidbody& body = Falling(object);
                // Four seconds: falling 1.5 m takes about 0.55 s, and the rest is for settling and
                // falling asleep.
                Step(200);
                EXPECT_TRUE(Near(object.Position(), {300, 0.5f, -300}, 0.03f)) << shape << mesh;
                EXPECT_TRUE(body.Sleeping()) << shape << mesh;
                DestroyNow(object);
            }
            DestroyNow(floor);
        }
    }
};

TEST_F(CollisionTest, AThinWallStopsABodyAt85MetresASecond) {
    const char* shapes[] = {R"("BoxCollider": {"size": [1.7, 1.2, 4]})", R"("SphereCollider": {"radius": 0.1})",
                            R"("MeshCollider": {"mesh": "Meshes/Cube"})"};
    for (const bool meshWall : {false, true}) {
        // The mesh wall is shifted by 9 m and not by half its 20 m, so the line of the shot meets
        // a tile 1 m in from two sides, inside a triangle. At 10 m it would run through the
        // diagonal.
        Object& wall = meshWall ? Ground(Tiles(5, 5, 4), {-9, -9, 20}, Euler(-90, 0, 0))
                                : Box("Wall", {0, 0, 20}, {20, 20, 0.02f});
        for (const char* shape : shapes) {
            // From every place within one step's way.
            for (float start = 0; start < 1.7f; start += 0.13f) {
                Object& object = Spawn(fmt::format(R"({{"name": "Shot", "components": {{{}}}}})", shape));
                object.SetPosition({0, 0, start});
                Rigidbody& body = Floating(object, 1000);
                // At 85 m/s a step covers 1.7 m, far more than the 0.02 m of the box wall, so
                // looking at the places after each step would miss it from most starts.
                body.SetVelocity({0, 0, 85});
                // Unhindered, the body would travel 34 m in this time and end well behind the
                // wall.
                Step(20);
                EXPECT_LT(object.Position().z, 20) << shape << meshWall << " from " << start;
                EXPECT_LT(Length(body.Velocity()), 3) << shape << meshWall << " from " << start;
                DestroyNow(object);
            }
        }
        DestroyNow(wall);
    }
}

TEST_F(CollisionTest, ASpinningCarStaysInAYardWhoseGroundAndWallsAreOneMesh) {
    const auto yard = std::make_shared<Mesh>(CubeMesh());
    // The cars are inside the cube, so they meet its faces from within: the ground at height 0 and
    // the walls 20 m from the middle.
    Ground(yard, {0, 20, 0}).SetLocalScale(Vec3(40));
    for (int run = 0; run < 40; ++run) {
        Rigidbody& car = Falling(Box("Car", {0, 0.55f, 0}, {1.7f, 1.1f, 4}), 1100);
        car.SetVelocity(Euler(0, run * 37.0f, 0) * kForward * (85 - run * 1.5f));
        car.SetAngularVelocity({0, run % 5 - 2, 0});
        Step(100);
        const Vec3 place = car.Owner().Position();
        // The car's smallest half side is 0.55 m, so its centre stays at least that far from
        // ground and walls however it lies. The limits of 0.5 m leave 0.05 m of slack.
        EXPECT_TRUE(place.y > 0.5f && std::abs(place.x) < 19.5f && std::abs(place.z) < 19.5f) << run;
        DestroyNow(car.Owner());
    }
}

TEST_F(CollisionTest, TwoFastBodiesMeetHeadOn) {
    // The gap closes by 3.2 m a step. After six steps the centres are 20.4 - 19.2 = 1.2 m apart,
    // not yet touching, and after seven they would be 2 m past each other, so no step would end
    // with the two overlapping.
    Rigidbody& a = Floating(Box("A", {0, 0, -10.4f}), 3);
    Rigidbody& b = Floating(Box("B", {0, 0, 10}), 1);
    a.SetVelocity({0, 0, 80});
    b.SetVelocity({0, 0, -80});
    Step(20);
    EXPECT_LT(a.Owner().Position().z, b.Owner().Position().z);
    // Momentum is kept and they don't bounce apart: (3 * 80 - 1 * 80) / 4 = 40.
    EXPECT_TRUE(Near(a.Velocity(), {0, 0, 40}, 0.5f));
}

TEST_F(CollisionTest, ABoxSlidesOverSeamsSlowedByFrictionAlone) {
    AddFile("Ice.surface.json", R"({"friction": 0.1})");
    const Asset<SurfaceMaterial> ice = Load<SurfaceMaterial>("Ice");
    const Asset<Mesh> tiles = Tiles(10, 10, 1.5f);
    // Twelve grounds of 15 m reach from z = -5 to 175, enough for the fast run, which ends near
    // 145.6. Ground and car both get the ice, for a friction of 0.1 and a slowdown of 0.981 m/s².
    for (int i = 0; i < 12; ++i) Ground(tiles, {-7.5f, 0, 15.0f * i - 5}).Get<Collider>()->material = ice;
    for (const float speed : {5.0f, 50.0f}) {
        // It starts sunk in, as after a hard landing, when the edges are most in its way.
        Object& car = Box("Car", {0.3f, 0.57f, 0}, {1.7f, 1.2f, 4});
        // Turned by 20 degrees, the box crosses the seams at a slant, corner first.
        car.SetEulerAngles({0, 20, 0});
        car.Get<Collider>()->material = ice;
        Rigidbody& body = Falling(car, 1100);
        body.SetVelocity({0, 0, speed});
        for (int step = 1; step <= 150; ++step) {
            Step();
            // Checked at every step, because a snag on a seam could be hidden in the final place.
            // At 5 m/s the box still does about 2 m/s after the 3 s, so the formula holds to the
            // end.
            ASSERT_TRUE(Near(body.Velocity(), {0, 0, speed - 0.981f * 0.02f * step}, 0.25f)) << step;
        }
        EXPECT_TRUE(Near(car.Position(), {0.3f, 0.6f, speed * 3 - 0.981f * 4.5f}, 0.3f));
        DestroyNow(car);
    }
}

TEST_F(CollisionTest, ARealEdgeOfAMeshStopsASlidingBox) {
    Floor();
    Spawn(
        R"({"name": "Kerb", "position": [0, 0, 6], "scale": [9, 0.8, 2], "components": {"MeshCollider": {"mesh": "Meshes/Cube"}}})");
    Rigidbody& body = Falling(Box("Sledge", {0, 0.3f, 0}, {2, 0.6f, 4}));
    body.SetVelocity({0, 0, 10});
    Step(100);
    // The kerb's near face is at 6 - 1 = 5 and the sledge reaches 2 m ahead of its centre, so it
    // stops at 3.
    EXPECT_TRUE(Near(body.Owner().Position(), {0, 0.3f, 3}, 0.1f));
}

TEST_F(CollisionTest, EachShapeComesToRestOnABoxAndOnAMesh) {
    const char* shapes[] = {R"("BoxCollider": {})", R"("SphereCollider": {})",
                            R"("MeshCollider": {"mesh": "Meshes/Cube"})"};
    ExpectEachComesToRest(shapes);
    // It lands with its ends on the two triangles of the tile.
    const char* capsule[] = {R"("CapsuleCollider": {"direction": "Z"})"};
    ExpectEachComesToRest(capsule, {true});
}

// Both its ends must meet the box, or it pitches on one and picks up a roll that nothing takes away; whether one end
// happened to be enough depended on the gravity.
TEST_F(CollisionTest, ACapsuleThatLandsLyingDownOnABoxComesToRestUnderAnyGravity) {
    const char* capsules[] = {R"("CapsuleCollider": {"direction": "Z"})", R"("CapsuleCollider": {"direction": "X"})"};
    for (const float gravity : {9.7f, 9.75f, 9.79f, 9.8f, 9.81f, 9.85f, 9.9f}) {
        // The messages of the helper name the shape and the floor but not the gravity.
        SCOPED_TRACE(gravity);
        Physics::Get().SetGravity({0, -gravity, 0});
        ExpectEachComesToRest(capsules, {false});
    }
}

// The pipes are scenery, so the crate is the first of each pair, and its contacts are found from the other side.
TEST_F(CollisionTest, ACrateComesToRestLevelOnARackOfPipes) {
    for (const float x : {-0.8f, 0.8f}) {
        Spawn(fmt::format(
            R"({{"name": "Pipe", "position": [{}, 0.5, 0], "components": {{"CapsuleCollider": {{"direction": "Z", "height": 3}}}}}})",
            x));
    }
    const Rigidbody& crate = Falling(Box("Crate", {0, 3, 0}, {2, 1, 2}), 20);
    Step(200);
    // The pipe tops are at height 1 and the crate is 1 m high, so its centre rests at 1.5.
    EXPECT_TRUE(Near(crate.Owner().Position(), {0, 1.5f, 0}, 0.03f));
    EXPECT_TRUE(Near(crate.Owner().EulerAngles(), {0, 0, 0}, 0.5f));
    EXPECT_TRUE(crate.Sleeping());
}

TEST_F(CollisionTest, ABallBouncesByItsSurface) {
    AddFile("Rubber.surface.json", R"({"bounciness": 0.7})");
    Floor();
    Object& ball =
        Spawn(R"({"name": "Ball", "position": [0, 2, 0], "components": {"SphereCollider": {"material": "Rubber"}}})");
    Rigidbody& body = Floating(ball);
    body.SetVelocity({0, -10, 0});
    Step(20);
    // Without gravity the ball hits at exactly 10 m/s and leaves at 0.7 of that. The floor has no
    // material of its own and doesn't lessen the bounce.
    EXPECT_TRUE(Near(body.Velocity(), {0, 7, 0}, 0.1f));
}

TEST_F(CollisionTest, AHeapFallsTheSameWayEveryTime) {
    const auto fall = [this] {
        // Both falls have to begin from the same state, without the crates of the first.
        game.Restart();
        Ground(Tiles(20, 20, 1), {-10, 0, -10});
        std::vector<Ref<Object>> crates;
        for (int i = 0; i < 30; ++i) {
            // Each crate starts 0.1 m clear of the one below and shifted sideways, so the pile
            // topples and the result depends on many contacts.
            crates.push_back(Falling(Box("Crate", Vec3(i % 3 * 0.6f, 1 + i * 1.1f, i % 4 * 0.4f))).Owner());
        }
        Step(200);
        std::vector<Vec3> places;
        for (const Ref<Object>& crate : crates) places.push_back(crate->Position());
        return places;
    };
    const std::vector<Vec3> first = fall();
    // Compared without tolerance: a difference in the last bit of one coordinate fails.
    EXPECT_EQ(fall(), first);
}

}  // namespace
}  // namespace marvek
