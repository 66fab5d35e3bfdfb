/*
 * Throws meshes into walls and measures how far their vertices have moved from those of the
 * undented mesh. A dented part holds a mesh of its own, so a part that still has the shared asset
 * was left alone. Hit builds a fresh ball and wall for each blow, while the last test crashes a
 * whole car beside a twin that uses the same asset.
 */
#include "vehicle/damage/car_damage.h"

#include "vehicle/car_test.h"

namespace marvek {
namespace {

class CarDamageTest : public CarTest {
protected:
    /// Sends a ball along `way` into a wall. Its body and its tyre have the same mesh.
    void Hit(const Vec3& way, float speed, std::string_view collider = R"("SphereCollider": {})") {
        DestroyNow(car);
        DestroyNow(Find("Wall"));
        // The box reaches from 0 to 2 along its own z, so once turned its face passes through the
        // origin, square to the path.
        Spawn(R"({"name": "Wall", "components": {"BoxCollider": {"center": [0, 0, 1], "size": [9, 9, 2]}}})")
            .SetRotation(FromToRotation(kForward, way));
        // Without gravity and noise the depth depends on the blow alone.
        car = Spawn(fmt::format(R"({{"layer": "Player", "components": {{
            "Rigidbody": {{"useGravity": false}}, "CarDamage": {{"deformNoise": 0}}, {}}}, "children": [
            {{"name": "Body", "components": {{"MeshRenderer": {{"mesh": "Meshes/Sphere"}}}}}},
            {{"name": "Tyre", "layer": "Wheel", "components": {{"MeshRenderer": {{"mesh": "Meshes/Sphere"}}}}}}]}})",
                                collider));
        car->Get<CarDamage>()->meshCollider = car->Get<MeshCollider>();
        // Starts one metre from the wall. The slowest case, 4 m/s, covers 1.2 m in the 0.3 s that
        // follow, so it does arrive.
        car->SetPosition(-way);
        car->Get<Rigidbody>()->SetVelocity(way * speed);
        game.Wait(0.3);
    }

    Asset<Mesh> MeshOf(std::string_view part) { return car->FindChild(part)->Get<MeshRenderer>()->SharedMesh(); }

    // Gives the largest shift of a single vertex. Vertices are paired by index, so both meshes
    // need the same count and order.
    static float Depth(const Mesh& dented, const Mesh& whole) {
        float depth = 0;
        for (std::size_t i = 0; i < whole.positions.size(); ++i) {
            depth = std::max(depth, Distance(dented.positions[i], whole.positions[i]));
        }
        return depth;
    }

    const Asset<Mesh> ball = Load<Mesh>("Meshes/Sphere");
};

TEST_F(CarDamageTest, DepthFollowsSpeedUpToALimitAndLandingsAndWheelsAreSpared) {
    // At 70 m/s the depth stops at 0.5 instead of growing on to 0.7; 4 m/s is too slow to leave a
    // dent, and a blow straight down counts as a landing.
    const struct {
        Vec3 way;
        float speed, depth;
    } cases[] = {{kForward, 4, 0}, {kForward, 10, 0.1f}, {kRight, 20, 0.2f}, {kForward, 70, 0.5f}, {-kUp, 20, 0}};
    for (const auto& [way, speed, depth] : cases) {
        Hit(way, speed);
        EXPECT_NEAR(Depth(*MeshOf("Body"), *ball), depth, 0.015f) << speed;
        EXPECT_EQ(MeshOf("Tyre"), ball);
    }
}

TEST_F(CarDamageTest, ARepairRestoresTheColliderAtOnceAndTheBodyBySpringingBack) {
    Hit(kForward, 15, R"("MeshCollider": {"mesh": "Meshes/Sphere"})");
    const Ref<CarDamage> damage = car->Get<CarDamage>();
    EXPECT_LT(damage->meshCollider->SharedMesh()->GetBounds().max.z, 0.45f);

    damage->repair = true;
    game.Wait(0.2);
    EXPECT_EQ(damage->meshCollider->SharedMesh(), ball);
    // The collider is whole by now, but the visible body must still be on its way back.
    EXPECT_GT(Depth(*MeshOf("Body"), *ball), 0.05f);
    // The component clears the flag when the body is done, and then the part holds the shared
    // asset again, not just an equal shape.
    EXPECT_TRUE(game.WaitUntil([&] { return !damage->repair; }, 4));
    EXPECT_EQ(MeshOf("Body"), ball);
}

TEST_F(CarDamageTest, ACrashBendsTheNoseOfThatCarAndOfNoOther) {
    SpawnFlatGround();
    Spawn(R"({"position": [0, 1, 6], "components": {"BoxCollider": {"size": [4, 2, 1]}}})");
    const Object& twin = Spawn(R"({"template": "Vaz2106", "position": [10, 0, 0]})");
    car = Spawn(R"({"template": "Vaz2106"})");
    const Asset<Mesh> shared = MeshOf("Body");
    // A copy by value, taken before the crash, so that a write into the shared mesh would show up
    // in the last check.
    const Mesh whole = *shared;
    car->Get<Rigidbody>()->SetVelocity(kForward * 15.0f);
    game.Wait(1);

    const Mesh& dented = *MeshOf("Body");
    EXPECT_THAT(Depth(dented, whole), Between(0.1f, 0.3f));
    for (std::size_t i = 0; i < whole.positions.size(); ++i) {
        // The nose points along positive z, so the vertices from half a metre behind the origin
        // backwards must keep their exact positions.
        if (whole.positions[i].z > -0.5f) continue;
        ASSERT_EQ(dented.positions[i], whole.positions[i]);
        ASSERT_TRUE(Near(dented.normals[i], whole.normals[i], 0.01f));
    }
    EXPECT_EQ(twin.FindChild("Body")->Get<MeshRenderer>()->SharedMesh(), shared);
    EXPECT_EQ(shared->positions, whole.positions);
}

}  // namespace
}  // namespace marvek
