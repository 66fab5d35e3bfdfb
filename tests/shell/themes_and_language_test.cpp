/*
 * Spawns themed elements and loads translated scenes, then checks the colours, texts and options
 * that the components leave behind. The chosen theme index lives in the protected store, the
 * language in the plain one, and both are set before the objects that read them come to life. The
 * language test therefore loads its scene again after changing the language.
 */
#include "engine/store/store.h"
#include "engine/ui/graphics/image.h"
#include "shell/themes/ui_theme_manager.h"
#include "support/game_test.h"

namespace marvek {
namespace {

using ThemeTest = GameTest;
using LanguageTest = GameTest;

TEST_F(ThemeTest, ElementsTakeTheThemeByTheirOwnRules) {
    // Only two themes exist, so 7 is out of range and the first theme must be used.
    ProtectedStore().SetInt("ActiveThemeIndex", 7);
    UIThemeManager& manager = *Spawn(R"({"name": "ThemeManager", "components": {"UIThemeManager": {"Themes": [
        {"Panel": [1, 0, 0, 0.5], "Button": [1, 1, 0, 0.98]}, {"Panel": [0, 0, 1, 1]}]}}})")
                                   .Get<UIThemeManager>();
    Object& canvas = Spawn(R"({"template": "Shell/Canvas", "children": [
        {"components": {"UiImage": {}, "UIColorElement": {}}},
        {"components": {"UiImage": {}, "UIColorElement": {"HideWhenHasTransparency": true}}},
        {"components": {"UiImage": {}, "UIColorElement": {"HideWhenHasTransparency": true, "UIType": "uitButton"}}},
        {"components": {"UiImage": {}, "UIColorElement": {"force_image_transparency": true, "transparency": 0.3}}},
        {"components": {"Label": {}, "UIColorElement": {"isGray": true}}},
        {"components": {"UiPicture": {"color": "#000000"}, "UIColorElement": {"UIType": "uiWhite"}}}]})");
    game.Frame();
    // In order: the panel colour as it is; hidden, since its alpha is 0.5; a button whose 0.98
    // still counts as opaque; alpha forced to 0.3; grey; and white, which no theme changes.
    const Color expected[]{{1, 0, 0, 0.5f}, {1, 0, 0, 0},          {1, 1, 0, 0.98f},
                           {1, 0, 0, 0.3f}, {0.5f, 0.5f, 0.5f, 1}, kWhite};
    for (int i = 0; i < canvas.ChildCount(); ++i) EXPECT_EQ(canvas.Child(i).Get<Graphic>()->color, expected[i]) << i;

    // An inactive element must take the new theme too, or it would show the old colour when it is
    // next switched on.
    canvas.Child(0).SetActive(false);
    manager.NextTheme();
    EXPECT_EQ(canvas.Child(0).Get<Graphic>()->color, (Color{0, 0, 1, 1}));
    // The step after the last theme wraps round to index 0, which is also stored.
    manager.NextTheme();
    EXPECT_EQ(ProtectedStore().GetInt("ActiveThemeIndex", -1), 0);
}

TEST_F(LanguageTest, LabelsListsAndButtonsFollowTheStoredLanguage) {
    AddFile("Scenes/yard.scene.json", R"({"objects": [
        {"name": "Sign", "components": {"TextMesh": {}, "LangLabel": {"EN": "No/nentry", "RU": "Въезд/nзакрыт"}}},
        {"template": "Shell/Canvas", "children": [
            {"name": "Title", "template": "UI/Label", "with": {"EN": "Go", "RU": "Поехали"},
             "components": {"Label": {"text": "saved"}, "UiRect": {"size": [1, 30]}, "SizeFitter": {"width": true}}},
            {"name": "English", "components": {"BtnFromLang": {"usedLang": "EN"}}},
            {"name": "Short", "template": "UI/Dropdown", "with": {"EN": ["a", "b"], "RU": ["а"]}},
            {"name": "Kind", "template": "UI/Dropdown", "components": {"DropDownLang": null, "DropDownRaceKind": {
                "itemsEN": ["Free", "Drag", "Drift"], "itemsRU": ["Заезд", "Дрэг", "Дрифт"], "KeyName": "kind"}}}]}]})");
    // The "/n" in the scene becomes a line break. Title starts 1 unit wide, so a width over 70
    // shows that it was fitted to its text before the fitter was switched off. Short has one
    // Russian entry for two options, so the second keeps its "b", and the stored 2 picks the third
    // kind, counting from 0. With FR the label keeps its saved text, while the dropdown still
    // fills its caption.
    game.Run(R"(
        store plain Lang "RU"
        store protected kind 2
        load yard
        expect Sign:TextMesh.text == "Въезд\nзакрыт"
        expect Title:UiRect.screenRect.2 > 70
        expect Title:SizeFitter.enabled == false
        expect English:active == false
        expect Short:Dropdown.options == ["а", "b"]
        expect Kind/Caption:Label.text == "Дрифт"

        store plain Lang "FR"
        load yard
        expect Title:Label.text == "saved"
        expect Short/Caption:Label.text == "а"
    )");
}

}  // namespace
}  // namespace marvek
