/*
 * Sits in the first car on the test track and checks the dashboard and the mirrors, mostly by
 * reading pixels of a screenshot. GetIn() has to come first, since it loads the scene and sets the
 * board and car that the other helpers use. These helpers turn a place on a dial or a mirror into
 * a world point, whose pixel is then compared with the state of the car or with a red cube spawned
 * behind it.
 */
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "support/game_test.h"
#include "support/pixels.h"
#include "vehicle/gauges/dash_board.h"
#include "vehicle/mirror/mirror.h"

namespace marvek {
namespace {

/// From the driver's seat of the first car, on the test track.
class InsideViewTest : public GameTest {
protected:
    void GetIn(float hour = 11) {
        game.Run(
            fmt::format("store plain FirstControlSetup 1\nstore protected mirror 1\nstart\n"
                        "store plain DayTime {:.2f}\nload polygon\nwait 2",
                        hour));
        board = Find<DashBoard>("DashBoard");
        car = board->Owner().Parent();
        ASSERT_EQ(board->ax->cam->camMode, CameraMode::InsideCar);
    }

    /// Where a needle is drawn, as a share of its dial, which spans 250 degrees.
    float ReadNeedle(const Bitmap& shot, const Object& needle) const {
        constexpr float kRadius = 0.022f;  // between the boss and the numerals, m
        const Quat face = board->Owner().Rotation();
        float sum = 0, weights = 0;
        // The needle is found by its redness: the sweep samples an arc in steps of one degree and
        // averages the angles, weighted by how far red exceeds green beyond 40. The blur at the
        // needle's edges thus helps to place it between two steps. With nothing red on the arc the
        // result is NaN, which EXPECT_NEAR rejects.
        for (float degrees = -125; degrees <= 125; ++degrees) {
            const Color32 pixel = PixelOf(shot, needle.Position() + face * Euler(0, 0, -degrees) * kUp * kRadius);
            const float redness = std::max(static_cast<float>(pixel.r - pixel.g - 40), 0.0f);
            sum += redness * degrees;
            weights += redness;
        }
        // A mean angle of 0 gives 125 / 250, half the dial, which is 3000 rpm on the tachometer
        // and 90 km/h on the speedometer.
        return (sum / weights + 125) / 250;
    }

    Color32 InMirror(const Bitmap& shot, float x) const {
        return PixelOf(shot, car->FindChild("Cockpit/Mirror")->PointToWorld({x, 0, 0}));
    }

    /// A point of the glass of the side mirror on the driver's side, from 0 to 1 across it and up it.
    Vec3 OnSideMirror(const Vec2& place) const {
        const MeshRenderer& renderer = *car->FindChild("Chrome")->Get<MeshRenderer>();
        const Mesh& mesh = *renderer.SharedMesh();
        // The glass is picked out by its material, because it is one part of the larger chrome
        // mesh.
        const auto glass = std::ranges::find(mesh.parts, "Effects/SideMirror", &Mesh::Part::material);
        if (glass == mesh.parts.end()) throw std::runtime_error("the side mirrors have no glass of their own");
        Bounds left;
        for (const std::uint32_t index : glass->indices) {
            // Both side mirrors share this part, and the sign of x tells them apart. A vertex used
            // by several triangles is included repeatedly, which leaves the box unchanged.
            if (mesh.positions[index].x < 0) left.Include(mesh.positions[index]);
        }
        // The place is scaled to the box of the glass, halfway through its depth, so (0.5, 0.5) is
        // the middle.
        return renderer.Owner().PointToWorld(left.min + left.Size() * Vec3(place, 0.5f));
    }

    Ref<DashBoard> board;
    Ref<Object> car;
};

TEST_F(InsideViewTest, TheNeedlesAndTheGearAgreeWithTheCar) {
    GetIn();
    game.Run("key W down");
    // The waits add up, so the shots are taken 2 and 9 seconds after the key goes down.
    for (const float seconds : {2.0f, 7.0f}) {
        game.Wait(seconds);
        const Bitmap shot = game.Shot();
        const Drivetrain& drivetrain = *board->drivetrain;
        // The allowed 100 rpm of 6000 and 3 km/h of 180 are the same error on the dial, about 4
        // degrees.
        EXPECT_NEAR(6000 * ReadNeedle(shot, *board->tachoMeterNeedleOnBoard), drivetrain.rpm, 100);
        EXPECT_NEAR(180 * ReadNeedle(shot, *board->speedoMeterNeedleOnBoard), drivetrain.velo * 3.6f, 3);
        // The gear is an index that counts from reverse, so neutral is taken off: the gear after
        // neutral shows as 1.
        EXPECT_EQ(board->textMeshGear->Text(), std::to_string(drivetrain.gear - drivetrain.neutral));

        int amber = 0;
        // Samples a vertical line through the digit about every millimetre over 3 cm, and a few
        // amber hits are enough, since the strokes cover just part of it.
        for (float y = -0.015f; y < 0.015f; y += 0.001f) {
            amber += IsColor(PixelOf(shot, board->digitalGearOnBoard->PointToWorld({0, y, 0})), "#FFB63C", 40) ? 1 : 0;
        }
        EXPECT_GT(amber, 4);
    }
    // More than 54 km/h, so the readings were not all taken from a car at rest.
    EXPECT_GT(board->drivetrain->velo, 15);
}

TEST_F(InsideViewTest, TheMirrorShowsWhatIsBehindOnItsOwnSideAndRestsOutside) {
    GetIn();
    AddFile("Red.material.json", R"({"shader": "Unlit", "_Color": "#FF0000"})");
    Spawn(R"({"scale": 2, "components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Red"}}})")
        .SetPosition(car->PointToWorld({-2, 1.6f, -10}));
    game.Frame();
    const Bitmap shot = game.Shot();
    // The cube stands to the car's left and must appear on the left of the glass. The picture is a
    // little darker than the material's full red. The wider tolerance on the right makes that
    // check stricter, as not even a near red may pass.
    EXPECT_TRUE(IsColor(InMirror(shot, -0.07f), "#E60000", 20));
    EXPECT_FALSE(IsColor(InMirror(shot, 0.07f), "#E60000", 60));

    const Ref<Camera> camera = car->GetInChildren<Camera>();
    EXPECT_EQ(camera->targetTexture->Width(), 128);
    game.Run("key V down\nkey V up\nwait 0.2");
    // Outside the car the glass is not in view, so its camera must stop drawing.
    EXPECT_FALSE(camera->Enabled());
}

TEST_F(InsideViewTest, TheSideMirrorShowsWhatIsBehindItAsDarkAsTheNight) {
    GetIn(23.5f);
    // An unlit material keeps its red at night, so the cube can be found whatever the light.
    AddFile("Red.material.json", R"({"shader": "Unlit", "_Color": "#FF0000"})");
    Spawn(R"({"scale": 3, "components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Red"}}})")
        .SetPosition(car->PointToWorld({-3.5f, 1.2f, -14}));
    game.Frame();
    const Bitmap shot = game.Shot();
    EXPECT_TRUE(IsColor(PixelOf(shot, OnSideMirror({0.5f, 0.5f})), "#E60000", 40));
    // Above the woods it shows the night air low over the horizon; noon's sky would be above 170.
    constexpr int kNightAir = 100;
    for (const float across : {0.1f, 0.9f})
        EXPECT_LT(Brightness(PixelOf(shot, OnSideMirror({across, 0.9f}))), kNightAir) << across;
}

TEST_F(InsideViewTest, AStoredMirrorSizeIsClampedAndACustomMirrorTakesThePicture) {
    GetIn();
    const auto reflection = car->GetInChildren<QorMirrorReflection>();
    // Sizes are held between 16 and 1024: -5 becomes 16, 1 << 30 becomes 1024, and 256 stays as
    // stored.
    for (const auto& [stored, used] : {std::pair{-5, 16}, {1 << 30, 1024}, {256, 256}}) {
        ProtectedStore().SetInt("mirrorquality", stored);
        reflection->InitMirror();
        EXPECT_EQ(reflection->MirrorMaterial->MainTexture()->Height(), used);
    }

    CustomMirror& custom = car->Add<CustomMirror>();
    custom.mirror = car->FindChild("Cockpit/Mirror")->Get<Renderer>();
    custom.MirrorMaterial = Material::Create("Lit");
    // The renderer and the material are set before Init(), which puts the reflection's texture on
    // them.
    custom.Init(reflection->Owner());
    const Asset<Material> shown = custom.mirror->SharedMaterial();
    EXPECT_EQ(shown->MainTexture(), reflection->m_ReflectionTexture);
    EXPECT_EQ(shown->GetTexture("_Illum"), reflection->m_ReflectionTexture);
    EXPECT_EQ(shown->GetFloat("_EmissionLM"), 3);
}

}  // namespace
}  // namespace marvek
