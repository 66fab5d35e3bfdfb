#pragma once

#include "shell/themes/ui_color_element.h"

namespace marvek {

/// A colour for each role; docs/content.md says what each is used for.
struct UITheme {
    std::string name;
    Color Panel, Button, Icon, ReliefUp, ReliefDown, SpecPanel;
    Color LogoText, ButtonText, ExitButtonColor, GlossTint, TuneElement, BrigthButtonBackGrnd;

    static void Describe(Description<UITheme>& type);
};

/// The colour themes of the menus and the player's choice among them. On the object "ThemeManager".
class UIThemeManager : public Component {
public:
    std::vector<UITheme> Themes;

    int ActiveThemeIndex = 0;
    Color c;  ///< the last colour handed out, which is also the answer for an unknown role

    Color GetColor(UIColorElement::uiType role);
    void NextTheme();

    /// Of all that lies under "Canvas", hidden or not.
    void UpdateElementsColors();

    void OnCreate() override;
};

}  // namespace marvek
