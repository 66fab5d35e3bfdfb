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
    const struct {
        int memory;
        const char* system;
        int quality;
        bool low;
        const char* language;
    } cases[]{{999, "ru", 0, true, "RU"},
              {3500, "uk", 3, true, "RU"},
              {4000, "de", 4, false, "EN"},
              {64000, "en", 4, false, "EN"}};
    for (const auto& device : cases) {
        ProtectedStore().DeleteAll();
        PlainStore().DeleteAll();
        Device::Get().systemMemory = device.memory;
        Device::Get().language = device.system;
        game.Start();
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
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(Scene::Get().Roots(), first);
}

}  // namespace
}  // namespace marvek
