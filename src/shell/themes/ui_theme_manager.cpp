/*
 * Looks up colours in the active theme and repaints the canvas when the theme changes. `NextTheme`
 * moves the index, stores it and has the elements repaint, and they come back through `GetColor`
 * with their roles. The index has to move first, since `GetColor` reads it.
 */
#include "shell/themes/ui_theme_manager.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"

namespace marvek {
namespace {

constexpr std::string_view kThemeKey = "ActiveThemeIndex";

// Indexed by the number of the role, so the order must match `uiType`. `uiWhite` is number 12,
// just past these twelve entries, and is answered apart.
constexpr std::array kColorByRole{
    &UITheme::Panel,           &UITheme::Button,    &UITheme::Icon,        &UITheme::ReliefUp,
    &UITheme::ReliefDown,      &UITheme::SpecPanel, &UITheme::LogoText,    &UITheme::ButtonText,
    &UITheme::ExitButtonColor, &UITheme::GlossTint, &UITheme::TuneElement, &UITheme::BrigthButtonBackGrnd,
};

}  // namespace

void UIThemeManager::OnCreate() {
    const int stored = ProtectedStore().GetInt(kThemeKey);
    // The stored index may not fit the present themes: with three of them, 3 falls back to 0.
    ActiveThemeIndex = stored >= 0 && stored < std::ssize(Themes) ? stored : 0;
}

Color UIThemeManager::GetColor(UIColorElement::uiType role) {
    const auto index = static_cast<std::size_t>(role);
    if (index < kColorByRole.size()) c = Themes.at(ActiveThemeIndex).*kColorByRole[index];
    if (role == UIColorElement::uiType::uiWhite) c = kWhite;
    return c;
}

void UIThemeManager::NextTheme() {
    if (++ActiveThemeIndex >= std::ssize(Themes)) ActiveThemeIndex = 0;
    ProtectedStore().SetInt(kThemeKey, ActiveThemeIndex);
    UpdateElementsColors();
}

void UIThemeManager::UpdateElementsColors() {
    const Ref<Object> canvas = Find("Canvas");
    if (!canvas) return;
    for (const auto& element : canvas->GetAllInChildren<UIColorElement>(Search::All)) element->UpdateColor();
}

RECORD(UITheme) {
    FIELDS(name, Panel, Button, Icon, ReliefUp, ReliefDown, SpecPanel, LogoText, ButtonText, ExitButtonColor, GlossTint,
           TuneElement, BrigthButtonBackGrnd);
}

COMPONENT(UIThemeManager) {
    FIELDS(Themes, ActiveThemeIndex, c);
    METHODS(GetColor, NextTheme, UpdateElementsColors);
}

}  // namespace marvek
