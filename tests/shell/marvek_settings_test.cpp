#include "shell/graphics/marvek_settings.h"

#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/store/store.h"
#include "stand_ins.h"
#include "support/game_test.h"

namespace marvek {
namespace {

class SettingsTest : public GameTest {
protected:
    SettingsTest() {
        AddFile("Scenes/way0.scene.json", R"({"objects": [
            {"name": "Cam", "components": {"Camera": {"farClip": 900}}},
            {"name": "Sky", "components": {"StandIn": {}, "Light": {}}},
            {"name": "Clouds", "components": {"MeshRenderer": {}}},
            {"name": "Road1", "components": {"StandIn": {}}},
            {"name": "GameControl", "components": {"StandIn": {}}, "children": [{"name": "Hands"}]},
            {"template": "Shell/MarvekSettings"}]})");
    }

    // Loads the scene afresh, so the component returned belongs to this load and starts from what
    // the store holds now.
    MarvekSettings& Load() {
        game.Load("way0");
        return *FindFirst<MarvekSettings>();
    }

    /// Long enough for one step of the detail level.
    void RunAt(float fps) {
        // Frames of equal length make the measured rate exact: at 5 fps these are seven frames of
        // 0.2 s. The second loop goes on if the scene's clock has advanced less than the frames
        // asked for.
        for (float time = 0; time < 1.3f; time += 1 / fps) game.GetEngine().RunFrame(1 / fps);
        while (Time::SinceSceneLoad() < 1.2f) game.GetEngine().RunFrame(1 / fps);
    }
};

TEST_F(SettingsTest, DetailFollowsTheFrameRate) {
    // The step depends on both level and rate: 25 fps takes 200 to 100 but 100 to 90, 35 fps
    // leaves 60 alone, 56 fps raises it to 61, and 8 fps takes 20 down to 1. Shadows don't follow
    // from the resulting level alone: 40 reached at 15 fps has none, 40 kept at 45 fps has them.
    const struct {
        int from;
        float fps;
        int to, vehicles;
        bool shadows, fog;
    } cases[]{
        {200, 25, 100, 20, true, true}, {200, 5, 100, 10, true, true}, {100, 25, 90, 20, false, true},
        {60, 15, 40, 20, false, false}, {60, 35, 60, 20, false, true}, {40, 45, 40, 20, true, true},
        {60, 56, 61, 20, false, true},  {20, 8, 1, 10, false, false},
    };
    // With shadows allowed in the store, a case without them shows the effect of the frame rate
    // and not of the setting.
    ProtectedStore().SetBool("shadows", true);
    for (const auto& step : cases) {
        SCOPED_TRACE(fmt::format("level {} at {} fps", step.from, step.fps));
        ProtectedStore().SetInt("detailLevel", step.from);
        const MarvekSettings& settings = Load();
        RunAt(step.fps);
        EXPECT_NEAR(settings.fps, step.fps, 0.01);
        EXPECT_EQ(settings.detailLevel, step.to);
        EXPECT_EQ(Find<StandIn>("Road1")->vehicles, step.vehicles);
        EXPECT_EQ(Find<Light>("Sky")->shadows == LightShadows::Soft, step.shadows);
        EXPECT_EQ(Find<StandIn>("Sky")->fogHidden, !step.fog);
    }
}

TEST_F(SettingsTest, FullDetailShowsPlantsFurthestButNoForbiddenFogOrShadows) {
    MarvekSettings& settings = Load();
    // Forbidden before the first frame after loading, so that the component never runs with fog
    // allowed.
    settings.CAN_BE_FOG = false;
    game.GetEngine().RunFrame(0);
    game.Wait(1.2);
    EXPECT_EQ(settings.format, "60.00 FPS");
    const auto& distances = Find<Camera>("Cam")->layerCullDistances;
    EXPECT_EQ(Vec3(distances[Layer::kGrass], distances[Layer::kTrees], distances[Layer::kUnderPlant]),
              Vec3(400, 500, 230));
    EXPECT_TRUE(Find<StandIn>("Sky")->fogHidden);
    EXPECT_EQ(Find<Light>("Sky")->shadows, LightShadows::None);
}

// Loading alone leaves the camera at 900; the stored 50 arrives with UpdateSettings. After that,
// farclip 0 leaves the 50 in place and hands 2 leaves Hands hidden.
TEST_F(SettingsTest, StoredSettingsApplyWithinReason) {
    game.Run(R"(
        store protected farclip 50
        store protected quality 99
        store protected clouds 0
        store protected hands 0
        load way0
        expect Camera.farClip == 900
        call MarvekSettings.UpdateSettings
        expect Camera.farClip == 50
        expect Clouds:MeshRenderer.enabled == false
        expect Hands:active == false

        store protected farclip 0
        store protected hands 2
        call MarvekSettings.UpdateSettings
        expect Camera.farClip == 50
        expect Hands:active == false
    )");
    // The stored quality of 99 ends up as 6.
    EXPECT_EQ(Graphics::Get().QualityLevel(), 6);
}

}  // namespace
}  // namespace marvek
