/*
 * Checks a scene that shows the interface's widgets together: its layout at several screen sizes
 * in two languages, its answers to touches, and how well text stands out in each theme. The
 * fixture adds the scene to the game's files as "kit", and the tests load it from there, storing
 * the language first where it matters.
 */
#include "engine/core/files.h"
#include "engine/store/store.h"
#include "playtest/touch.h"
#include "shell/themes/ui_theme_manager.h"
#include "support/game_test.h"
#include "support/screen_check.h"

namespace marvek {
namespace {

class KitTest : public GameTest {
protected:
    explicit KitTest(PlaytestOptions options = {}) : GameTest(options) {
        AddFile("Scenes/kit.scene.json", ReadFile(SourceFolder() / "tests/shell/kit.scene.json"));
    }
};

// The parameter is the screen's width and height, which the base's constructor needs when it sets
// up the game.
class KitOnScreenTest : public KitTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    KitOnScreenTest() : KitTest({.width = GetParam().first, .height = GetParam().second}) {}
};

TEST_P(KitOnScreenTest, FitsInBothLanguages) {
    for (const char* language : {"EN", "RU"}) {
        PlainStore().SetString("Lang", language);
        game.Load("kit");
        game.Wait(0.1);
        EXPECT_TRUE(IsTidy(*Find("Canvas"))) << language;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KitOnScreenTest,
                         testing::Values(std::pair(1024, 768), std::pair(1280, 720), std::pair(2340, 1080)));

TEST_F(KitTest, ItsWidgetsAreWiredUp) {
    game.Run(R"(
        store plain Lang "RU"
        load kit
        wait 0.1
        tap Hints
        expect Hints/Switch/On:active == true
        tap Volume
        expect Volume:Slider.value < 0.6
        tap Traffic
        tap "Option 2"
        expect Traffic/Caption:Label.text == "Много машин"
        tap Nick
        type "Ёж"
        expect Nick/View/Text:Label.text == "Ёж"
        drag Rooms 0 100
        expect Rooms/Bar:ScrollBar.value > 0
    )");
}

// Brightness in linear light: the weights add up to 1, so white gives 1 and black 0. They hold for
// linear values, hence the conversion first.
float Luminance(const Color& color) {
    return Dot(Vec3(ToLinear(color)), Vec3(0.2126f, 0.7152f, 0.0722f));
}

TEST_F(KitTest, TextReadsOnEverySurfaceOfEveryTheme) {
    constexpr float kLeastContrastForLargeText = 3;
    game.Load("kit");
    for (const UITheme& theme : Find<UIThemeManager>("ThemeManager")->Themes) {
        for (const Color& surface :
             {theme.Panel, theme.SpecPanel, theme.Button, theme.BrigthButtonBackGrnd, theme.ExitButtonColor}) {
            // White on black would give 1.05 / 0.05 = 21. The text's luminance stays on top, so
            // text darker than its surface gives less than 1 and fails as well.
            EXPECT_GT((Luminance(theme.ButtonText) + 0.05f) / (Luminance(surface) + 0.05f), kLeastContrastForLargeText)
                << theme.name;
        }
    }
}

}  // namespace
}  // namespace marvek
