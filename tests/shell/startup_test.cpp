/*
 * Starts the game on made-up devices and with choices already stored, then reads back what
 * start-up wrote to the two stores. The protected store holds the quality and the plain one the
 * language. The last two tests cover components that act once: one sets Russian on the first
 * launch, the other survives a second load of its scene.
 */
#include "engine/device/device.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/startup/kept_objects.h"
#include "support/game_test.h"

namespace marvek {
namespace {

class KeptService : public Component {
public:
    void OnCreate() override { KeepFirstAcrossScenes(*this); }
};
COMPONENT(KeptService) {}

using StartupTest = GameTest;

TEST_F(StartupTest, ANewInstallationFollowsTheDevice) {
    // Memory alone separates 3500, which is low at quality 3, from 4000, which is not. A software
    // renderer gives quality 0 even with 64000, while a graphics card whose name merely mentions
    // LLVM keeps 4.
    const struct {
        int memory;
        const char* renderer;
        const char* system;
        int quality;
        bool low;
        const char* language;
    } cases[]{{999, "", "ru", 0, true, "RU"},
              {3500, "Mali-G78", "uk", 3, true, "RU"},
              {4000, "", "de", 4, false, "EN"},
              {64000, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", "en", 4, false, "EN"},
              {64000, "llvmpipe (LLVM 15.0.6, 256 bits)", "en", 0, true, "EN"},
              {16000, "softpipe", "en", 0, true, "EN"}};
    for (const auto& device : cases) {
        SCOPED_TRACE(device.renderer);
        // Without clearing both stores, the values saved by the previous case would count as the
        // player's choices and stand.
        ProtectedStore().DeleteAll();
        PlainStore().DeleteAll();
        Device::Get().systemMemory = device.memory;
        Device::Get().graphicsRenderer = device.renderer;
        Device::Get().language = device.system;
        game.Start();
        // The fallback of -1 is no quality level, so a value that was never stored fails here.
        EXPECT_EQ(ProtectedStore().GetInt("quality", -1), device.quality);
        EXPECT_EQ(Graphics::Get().QualityLevel(), device.quality);
        EXPECT_EQ(ProtectedStore().GetBool("lowdevice"), device.low);
        EXPECT_EQ(PlainStore().GetString("Lang"), device.language);
    }
}

TEST_F(StartupTest, ThePlayersChoicesStand) {
    Device::Get().language = "ru";
    game.Run(R"(
        store protected quality 5
        store plain Lang "EN"
        start
        expect scene == "garage" within 0.1
        expect protected:quality == 5
        expect plain:Lang == "EN"
    )");
}

TEST_F(StartupTest, RussianIsSetOnTheFirstLaunchOnly) {
    for (const char* expected : {"RU", "EN"}) {
        // Put back to EN before each pass: the first component turns it into RU, the second must
        // leave it.
        PlainStore().SetString("Lang", "EN");
        Spawn(R"({"components": {"SetRuFirstLaunch": {}}})");
        game.Frame();
        EXPECT_EQ(PlainStore().GetString("Lang"), expected);
    }
}

TEST_F(StartupTest, TheFirstOfAKeptObjectOutlivesItsCopies) {
    AddFile("Scenes/yard.scene.json", R"({"objects": [
        {"name": "One", "components": {"OnlyOne": {}}}, {"name": "Service", "components": {"KeptService": {}}}]})");
    game.Load("yard");
    const std::vector<Ref<Object>> first = Scene::Get().Roots();
    game.Load("yard");
    // Checked first because two empty lists would also be equal.
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(Scene::Get().Roots(), first);
}

}  // namespace
}  // namespace marvek
