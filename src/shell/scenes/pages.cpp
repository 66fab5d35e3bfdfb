/*
 * Moves menu elements and pages: elements slide with the scene's page transition, hidden pages
 * wait off to the side, and an aligned page is centred on its anchor shortly after it is enabled.
 */
#include "shell/scenes/pages.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

constexpr Vec2 kParkingPlace{-2000, -2000};
constexpr float kAlignDelay = 0.01f;  // s

Ref<PageTransition> FindMenuController() {
    constexpr std::pair<std::string_view, std::string_view> kObjectByScene[]{
        {"garage", "garage"}, {"map", "MapScene"}, {"factory", "factory"}};
    for (const auto& [scene, object] : kObjectByScene) {
        if (SceneName() == scene) return FindRole<PageTransition>(object);
    }
    return {};
}

}  // namespace

void UIOut::OnEnable() {
    // Searches on the first enabling only; a null result is kept too, and the element then never
    // slides.
    if (!std::exchange(bound_, true)) controller_ = FindMenuController();
}

void UIOut::OnStart() {
    def = RectOf(Owner()).AnchoredPosition();
}

void UIOut::OnPhysicsStep() {
    if (!controller_) return;
    setk(controller_->ModeOutDelta());
    // Counted from the resting place, so nothing accumulates: with kd (100, 0), k 1 and a fade of
    // 0.5, the element sits 50 to the right.
    RectOf(Owner()).SetAnchoredPosition(def + kd * (k * controller_->ModeOut()));
}

void UIPageHidden::OnCreate() {
    for (const Ref<Object>& page : pages) RectOf(*page).SetAnchoredPosition(kParkingPlace);
}

void UIPageAlignToScreen::OnEnable() {
    activated = false;
    startTime = Time::Now();
}

void UIPageAlignToScreen::OnPhysicsStep() {
    // Moves the page once per enabling, so later moves are left alone.
    if (activated || Time::Now() - startTime <= kAlignDelay) return;
    RectOf(Owner()).SetAnchoredPosition({});
    activated = true;
}

COMPONENT(UIOut) {
    FIELDS(kd, back_inverse, def, k);
    METHODS(setk);
}

COMPONENT(UIPageHidden) {
    FIELDS(pages);
    METHODS(Show);
}

COMPONENT(UIPageAlignToScreen) {
    FIELDS(startTime, activated);
}

}  // namespace marvek
