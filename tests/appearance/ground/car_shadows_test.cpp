/*
 * Holds a kinematic car still and checks the two shadow quads under it, first by their pose and
 * then by the brightness of a drawn picture. One quad stands at the root of the scene and the
 * other is a child of the car. The fixture puts up the directional light that the sideways shift
 * depends on. Poses are set first and a frame is played after, since the quads follow only when a
 * frame runs.
 */
#include "appearance/ground/car_shadows.h"

#include "support/game_test.h"
#include "support/pixels.h"
#include "support/test_car.h"

namespace marvek {
namespace {

class CarShadowsTest : public GameTest {
protected:
    CarShadowsTest() : GameTest({.playerFolder = {}, .width = 320, .height = 180}) {}

    Ref<Object> SpawnHeldCar() {
        return Spawn(R"({"template": "Vaz2106", "components": {"Rigidbody": {"isKinematic": true}}})");
    }

    Object& sun =
        Spawn(R"({"name": "Sunlight", "rotation": [45, 90, 0], "components": {"Light": {"type": "Directional"}}})");
};

TEST_F(CarShadowsTest, TheyLieOnTheSlopeKeepTheirPlaceOverAHoleAndGoWithTheCar) {
    const Ref<Object> ground = SpawnFlatGround(Euler(10, 0, 0));
    ground->SetLayer(Layer::kRoad);
    const Ref<Object> car = SpawnHeldCar();
    game.Frame();  // fitting its wheels would lift a tilted car
    car->SetPose({0, 2, 0}, Euler(0, 70, 25));
    game.Frame();

    const Ref<Object> patch = Find("/CarShadow"), cast = car->FindChild("CarSunShadow");
    game.Frame();
    for (const Ref<Object>& quad : {patch, cast}) {
        // The slope passes through the origin, so this product is the height over its plane, 3 cm.
        EXPECT_NEAR(Dot(quad->Position(), ground->Up()), 0.03f, 0.002f);
        // The quad takes the car's turn of 70 degrees but not its roll of 25.
        EXPECT_LT(Angle(quad->Rotation(), ground->Rotation() * Euler(0, 70, 0)), 0.1f);
    }
    EXPECT_LT(Length(patch->Position()), 0.3f);
    EXPECT_TRUE(Near(cast->Position(), {2.5f, 0.03f, 0}, 0.01f));

    const Vec3 before = patch->Position();
    DestroyNow(ground);
    game.Frame();
    EXPECT_EQ(patch->Position(), before);

    DestroyNow(car);
    game.Frame();
    // The patch is no child of the car, so it has to be removed separately.
    EXPECT_FALSE(patch);
}

TEST_F(CarShadowsTest, TheGroundIsDarkerAtTheSillsAndOnTheSideAwayFromTheSun) {
    SpawnFlatGround();
    Spawn(
        R"({"scale": 30, "components": {"MeshRenderer": {"mesh": "Meshes/Plane", "material": "Materials/Cars/Matt"}}})");
    Spawn(R"({"tag": "MainCamera", "position": [0, 6, 0], "rotation": [90, 0, 0],
              "components": {"Camera": {"orthographic": true}}})");
    SpawnHeldCar();
    game.Frame();

    const Bitmap shot = game.Shot();
    const auto at = [&](float x) { return Brightness(PixelOf(shot, {x, 0, -0.4f})); };
    EXPECT_LT(at(-0.9f), at(-1.6f) - 15);
    EXPECT_LT(at(1.6f), at(-1.6f) - 30);
    // Beyond both shadows the ground is exactly as bright on the sunny side as on the other.
    EXPECT_EQ(at(2.8f), at(-2.8f));
}

}  // namespace
}  // namespace marvek
