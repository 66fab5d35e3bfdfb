#include "engine/render/camera.h"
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
    void GetIn() {
        game.Run("store plain FirstControlSetup 1\nstore protected mirror 1\nstart\nload polygon\nwait 2");
        board = Find<DashBoard>("DashBoard");
        car = board->Owner().Parent();
        ASSERT_EQ(board->ax->cam->camMode, CameraMode::InsideCar);
    }

    /// Where a needle is drawn, as a share of its dial, which spans 250 degrees.
    float ReadNeedle(const Bitmap& shot, const Object& needle) const {
        constexpr float kRadius = 0.022f;  // between the boss and the numerals, m
        const Quat face = board->Owner().Rotation();
        float sum = 0, weights = 0;
        for (float degrees = -125; degrees <= 125; ++degrees) {
            const Color32 pixel = PixelOf(shot, needle.Position() + face * Euler(0, 0, -degrees) * kUp * kRadius);
            const float redness = std::max(static_cast<float>(pixel.r - pixel.g - 40), 0.0f);
            sum += redness * degrees;
            weights += redness;
        }
        return (sum / weights + 125) / 250;
    }

    Color32 InMirror(const Bitmap& shot, float x) const {
        return PixelOf(shot, car->FindChild("Cockpit/Mirror")->PointToWorld({x, 0, 0}));
    }

    Ref<DashBoard> board;
    Ref<Object> car;
};

TEST_F(InsideViewTest, TheNeedlesAndTheGearAgreeWithTheCar) {
    GetIn();
    game.Run("key W down");
    for (const float seconds : {2.0f, 7.0f}) {
        game.Wait(seconds);
        const Bitmap shot = game.Shot();
        const Drivetrain& drivetrain = *board->drivetrain;
        EXPECT_NEAR(6000 * ReadNeedle(shot, *board->tachoMeterNeedleOnBoard), drivetrain.rpm, 100);
        EXPECT_NEAR(180 * ReadNeedle(shot, *board->speedoMeterNeedleOnBoard), drivetrain.velo * 3.6f, 3);
        EXPECT_EQ(board->textMeshGear->Text(), std::to_string(drivetrain.gear - drivetrain.neutral));

        int amber = 0;
        for (float y = -0.015f; y < 0.015f; y += 0.001f) {
            amber += IsColor(PixelOf(shot, board->digitalGearOnBoard->PointToWorld({0, y, 0})), "#FFB63C", 40) ? 1 : 0;
        }
        EXPECT_GT(amber, 4);
    }
    EXPECT_GT(board->drivetrain->velo, 15);
}

TEST_F(InsideViewTest, TheMirrorShowsWhatIsBehindOnItsOwnSideAndRestsOutside) {
    GetIn();
    AddFile("Red.material.json", R"({"shader": "Unlit", "_Color": "#FF0000"})");
    Spawn(R"({"scale": 2, "components": {"MeshRenderer": {"mesh": "Meshes/Cube", "material": "Red"}}})")
        .SetPosition(car->PointToWorld({-2, 1.6f, -10}));
    game.Frame();
    const Bitmap shot = game.Shot();
    EXPECT_TRUE(IsColor(InMirror(shot, -0.07f), "#E60000", 20));
    EXPECT_FALSE(IsColor(InMirror(shot, 0.07f), "#E60000", 60));

    const Ref<Camera> camera = car->GetInChildren<Camera>();
    EXPECT_EQ(camera->targetTexture->Width(), 128);
    game.Run("key V down\nkey V up\nwait 0.2");
    EXPECT_FALSE(camera->Enabled());
}

TEST_F(InsideViewTest, AStoredMirrorSizeIsClampedAndACustomMirrorTakesThePicture) {
    GetIn();
    const auto reflection = car->GetInChildren<QorMirrorReflection>();
    for (const auto& [stored, used] : {std::pair{-5, 16}, {1 << 30, 1024}, {256, 256}}) {
        ProtectedStore().SetInt("mirrorquality", stored);
        reflection->InitMirror();
        EXPECT_EQ(reflection->MirrorMaterial->MainTexture()->Height(), used);
    }

    CustomMirror& custom = car->Add<CustomMirror>();
    custom.mirror = car->FindChild("Cockpit/Mirror")->Get<Renderer>();
    custom.MirrorMaterial = Material::Create("Lit");
    custom.Init(reflection->Owner());
    const Asset<Material> shown = custom.mirror->SharedMaterial();
    EXPECT_EQ(shown->MainTexture(), reflection->m_ReflectionTexture);
    EXPECT_EQ(shown->GetTexture("_Illum"), reflection->m_ReflectionTexture);
    EXPECT_EQ(shown->GetFloat("_EmissionLM"), 3);
}

}  // namespace
}  // namespace marvek
