/*
 * Aims rays at surfaces whose hit point, distance and normal are known beforehand, and compares
 * what comes back within tight tolerances. The geometric tests go through ExpectExact, which works
 * backwards from the expected hit to an origin. The last two tests ask instead which collider is
 * chosen, and whether a change to a transform, a body, an active flag or a mesh shows in the very
 * next cast, with no physics step in between.
 */
#include "engine/physics/raycast.h"

#include "physics_test.h"

namespace marvek {
namespace {

using RaycastTest = PhysicsTest;

/// Casts at `point` from `distance` away, and expects to hit it to 1 mm and 0.1 degree.
void ExpectExact(const Vec3& point, const Vec3& normal, const Vec3& direction, float distance) {
    // The direction is given at three times unit length, so the distance must come back in metres
    // and not in multiples of the direction. The cast reaches just 1 cm past the surface. Callers
    // pass a unit direction, as the origin is computed from it.
    const std::optional<RayHit> hit = Raycast({point - direction * distance, direction * 3.0f}, distance + 0.01f);
    // A failed assertion leaves this helper before the empty result is read, but the calling test
    // goes on to its next point.
    ASSERT_TRUE(hit);
    EXPECT_TRUE(Near(hit->point, point, 1e-3f));
    EXPECT_NEAR(hit->distance, distance, 1e-3f);
    EXPECT_TRUE(Near(hit->normal, normal, 0.1f * kDegToRad));
}

TEST_F(RaycastTest, IsExactAllOverATiltedKilometreBox) {
    Object& slab = Floor();
    slab.SetEulerAngles({10, 30, 5});
    // Eleven values per axis, from -499.9 to 499.9, so the outermost rays come down close to the
    // edges.
    for (float x = -499.9f; x < 500; x += 99.98f) {
        for (float z = -499.9f; z < 500; z += 99.98f) {
            ExpectExact(slab.PointToWorld({x, 0.5f, z}), slab.Up(), -kUp, 0.5f);
        }
    }
}

TEST_F(RaycastTest, IsExactOnTheSeamsWithinAndBetweenMeshes) {
    const Asset<Mesh> tiles = Tiles(8, 8, 3.7f);
    Object& first = Ground(tiles, {900, 20, -700}, Euler(7, 33, 0));
    // The second ground starts where the first ends, 8 · 3.7 = 29.6 m along its x axis.
    Ground(tiles, first.PointToWorld({8 * 3.7f, 0, 0}), first.Rotation());
    // Corners, the middles of edges, and the middles of diagonals.
    for (int x = 1; x < 32; ++x) {
        // Both indices count half tiles: even with even is a corner, odd with odd the middle of a
        // diagonal. At x = 16 the point lies on the seam between the two meshes. The outer border,
        // x = 0 or 32 and z = 0 or 16, is left out.
        for (int z = 1; z < 16; ++z) {
            const Vec3 point = first.PointToWorld(Vec3(x, 0, z) * 3.7f / 2.0f);
            ExpectExact(point, first.Up(), -kUp, 0.5f);
            ExpectExact(point, first.Up(), Normalized(Vec3(1, -2, 1)), 40);
        }
    }
}

TEST_F(RaycastTest, HitsEachShapeAtItsScaleButNotFromInside) {
    struct Case {
        const char* collider;
        Vec3 point;
        Vec3 normal;
    };
    const Vec3 slant(0.6f, 0.8f, 0);
    // Points are in world space after the scale of 2, 3, -2. The box top is at 0.1 · 3 + 1 · 3 =
    // 3.3, and the sphere takes the largest factor, for a radius of 3. The upright capsule has
    // radius 1 and half height 6, so its caps are centred at 5; lying along x, it has radius 1.5
    // and caps centred at 2.5.
    const Case cases[] = {
        {R"("BoxCollider": {"center": [0, 0.1, 0], "size": [1, 2, 1]})", {0.9f, 3.3f, 0}, kUp},
        {R"("SphereCollider": {"radius": 1})", slant * 3.0f, slant},
        {R"("CapsuleCollider": {"height": 4})", {1, 4.9f, 0}, kRight},
        {R"("CapsuleCollider": {"height": 4})", kUp * 5.0f + slant, slant},
        {R"("CapsuleCollider": {"height": 4, "direction": "X"})", kRight * 2.5f + slant * 1.5f, slant},
        {R"("MeshCollider": {"mesh": "Meshes/Cube"})", {0.2f, 0.4f, -1}, -kForward},
    };
    for (const auto& [collider, point, normal] : cases) {
        SCOPED_TRACE(collider);
        Object& object =
            Spawn(fmt::format(R"({{"name": "Shape", "scale": [2, 3, -2], "components": {{{}}}}})", collider));
        ExpectExact(point, normal, -normal, 300);
        // Three misses: a cast that ends 1 cm short, one that starts 1 cm outside and points away,
        // and one that starts 1 cm inside and leaves through the far side.
        EXPECT_FALSE(Raycast({point + normal, -normal}, 0.99f));
        EXPECT_FALSE(Raycast({point + normal * 0.01f, normal}));
        EXPECT_FALSE(Raycast({point - normal * 0.01f, -normal}));
        DestroyNow(object);
    }
}

TEST_F(RaycastTest, ChoosesByLayerAndTriggerAndTellsWhatItHit) {
    AddFile("Surfaces/Grass.surface.json", R"({"friction": 0.4})");
    const Asset<SurfaceMaterial> grass = Load<SurfaceMaterial>("Surfaces/Grass");
    Ground(Tiles(2, 1, 1)).Get<Collider>()->material = grass;
    Box("Roof", {1, 5, 0}, {4, 1, 4}).SetLayer(31);
    Box("Water", {1, 2, 0}, {4, 1, 4}).Get<Collider>()->SetTrigger(true);
    const Ray down{{1.9f, 10, 0.9f}, -kUp};

    std::vector<std::string> names;
    for (const RayHit& hit : RaycastAll(down)) names.push_back(hit.collider->Owner().Name());
    // ElementsAre compares the order too, so the hits must come nearest first, and triggers are
    // among them by default.
    EXPECT_THAT(names, testing::ElementsAre("Roof", "Water", "Ground"));
    EXPECT_EQ(Raycast(down).value().collider->Owner().Name(), "Roof");
    EXPECT_EQ(Raycast(down, 20, ~MaskOf(31)).value().collider->Owner().Name(), "Water");
    const RayHit ground = Raycast(down, 20, ~MaskOf(31), Triggers::Ignore).value();
    EXPECT_EQ(ground.material, grass);
    // Two tiles make four triangles, and x 1.9, z 0.9 lies in the last, which is number 3 when
    // counted from zero.
    EXPECT_EQ(ground.triangle, 3);
    // Without a direction, or with an origin that is not a number, there is no hit.
    EXPECT_FALSE(Raycast({down.origin, Vec3()}));
    EXPECT_FALSE(Raycast({Vec3(std::nanf("")), -kUp}));
}

TEST_F(RaycastTest, SeesEveryChangeAtOnce) {
    const auto height = [] {
        // A miss reads as -1, which none of the expected surface heights can be confused with.
        const auto hit = Raycast({{0.25f, 10, 0.25f}, -kUp});
        return hit ? hit->point.y : -1;
    };
    Object& holder = CreateObject("Holder");
    Object& box = Box("Box", {}, Vec3(1), holder);
    EXPECT_EQ(height(), 0.5f);
    holder.SetPosition({0, 2, 0});
    EXPECT_EQ(height(), 2.5f);
    // From here on the collider belongs to a body on its parent, and changes must still reach the
    // cast: 2 + 3 / 2 = 3.5.
    Floating(holder);
    box.SetLocalScale(Vec3(3));
    EXPECT_EQ(height(), 3.5f);
    holder.SetActive(false);
    EXPECT_EQ(height(), -1);

    const Asset<Mesh> mesh = Tiles(1, 1, 1);
    Object& ground = Ground(mesh);
    EXPECT_EQ(height(), 0);
    for (Vec3& position : mesh->positions) position.y = 4;
    mesh->Changed();
    // The collider is given the mesh it already holds, and must take up the edited vertices all
    // the same.
    ground.Get<MeshCollider>()->SetMesh(mesh);
    EXPECT_EQ(height(), 4);
}

}  // namespace
}  // namespace marvek
