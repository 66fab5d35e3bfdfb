#pragma once

#include "engine/scene/engine.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "garage/hub/garage.h"
#include "support/game_test.h"

namespace marvek {

/// The real garage, for a player who has chosen a control scheme.
class GarageTest : public GameTest {
protected:
    /// Long enough for a page to leave and the next to come to rest.
    static constexpr float kPageChange = 0.5f;

    explicit GarageTest(PlaytestOptions options = {}) : GameTest(std::move(options)) {
        PlainStore().SetInt("FirstControlSetup", 1);
    }

    /// A screen of that many pixels.
    static PlaytestOptions Screen(std::pair<int, int> size) {
        return {.playerFolder = {}, .width = size.first, .height = size.second};
    }

    void OpenGarage() {
        game.Start();
        game.Wait(2 * kPageChange);
    }

    static garage& Hub() { return *Find<garage>("garage"); }
    static std::string TextOf(std::string_view label) { return Find<Label>(label)->Text(); }

    void Command(std::string_view command) {
        Hub().ButonClick(command);
        game.Wait(kPageChange);
    }

    void Tap(std::string_view object) {
        game.Run(fmt::format("tap {}", object));
        game.Wait(kPageChange);
    }

    void AddEmptyScene(std::string_view name) {
        AddFile(fmt::format("Scenes/{}.scene.json", name), R"({"objects": []})");
    }
};

/// The garage on a screen of that many pixels, in a language, with no help balloons: for tests of every screen.
class GarageOnScreenTest : public GarageTest,
                           public testing::WithParamInterface<std::tuple<std::pair<int, int>, const char*>> {
public:
    using Size = std::pair<int, int>;

    /// Such as "1280_RU".
    static std::string Name(const testing::TestParamInfo<ParamType>& info) {
        return fmt::format("{}_{}", std::get<Size>(info.param).first, std::get<const char*>(info.param));
    }

protected:
    GarageOnScreenTest() : GarageTest(Screen(std::get<Size>(GetParam()))) {
        PlainStore().SetString("Lang", std::get<const char*>(GetParam()));
        ProtectedStore().SetInt("helpers", 0);
    }
};

}  // namespace marvek
