#include "shell/scenes/fader_ui.h"

#include "common/shell_roles.h"
#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

using enum FaderUI::UIFaderMode;

constexpr float kFadeTime = 0.2f;  // s

/// A map may have set another, and gravity outlives the scene.
void RestoreGravity() {
    Physics::Get().SetGravity({0, -9.8f, 0});
}

}  // namespace

void FaderUI::OnCreate() {
    UiRect& rect = RectOf(Owner());
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeOffset({});
    // Not left to the start, since another component's start may already ask for a fade.
    fade_image = Get<UiImage>();
}

void FaderUI::OnStart() {
    fade_time = kFadeTime;
    fade_start_time = 0;
    Owner().SetName("Fader");
}

void FaderUI::FadeOut(std::string scene) {
    if (const auto garage = FindRole<GaragePages>("garage")) DestroyNow(garage->ShownCar());
    if (!start_faded) fade_start_time = Time::SinceSceneLoad();
    sceneName = std::move(scene);
    start_faded = true;
    mode = fmFadeOut;
    fade_image->SetEnabled(true);
    fade_image->touchable = true;  // the scene is on its way out, and its buttons may count on the car
    RestoreGravity();
}

void FaderUI::OnFrame() {
    if (mode == fmOff) return;
    const float elapsed = Time::SinceSceneLoad() - fade_start_time;
    const float progress = Clamp01(elapsed / fade_time);
    fade_image->color = kBlack.WithAlpha(mode == fmFadeIn ? 1 - progress : progress);
    if (elapsed <= fade_time) return;

    if (std::exchange(mode, fmOff) == fmFadeIn) {
        fade_image->SetEnabled(false);
    } else {
        Leave();
    }
}

void FaderUI::Leave() const {
    if (sceneName == kQuit) {
        Quit();
    } else if (SceneExists(sceneName)) {
        LoadScene(sceneName);
    } else {
        LogError("there is no scene \"{}\"; going to the garage", sceneName);
        LoadScene("garage");
    }
    RestoreGravity();
}

void FadeToScene(std::string scene) {
    if (const auto fader = Find<FaderUI>("Fader")) fader->FadeOut(std::move(scene));
}

COMPONENT(FaderUI) {
    FIELDS(mode, fade_start_time, fade_time, sceneName, start_faded, fade_image);
    METHODS(FadeOut);
}

}  // namespace marvek
