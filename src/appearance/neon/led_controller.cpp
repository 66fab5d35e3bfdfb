/*
 * Cycles the neon paints of a car through the colours of the chosen mode and shows the mode's
 * caption. Activate decides whose car it is, loads the mode and collects the paints; OnFrame then
 * blends between two neighbouring colours and writes the result to each paint. Each change of mode
 * goes through Restart, which brings the index into range and begins again at the first colour.
 */
#include "appearance/neon/led_controller.h"

#include "appearance/car_identity.h"
#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/graphics/label.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr float kCaptionSeconds = 3;
constexpr float kCaptionFadeSeconds = 1;

}  // namespace

void LEDController::Activate() {
    const Object& car = CarOf(Owner());
    online = static_cast<bool>(RoomLinkOf(car));
    if (online) netshadow = !IsLocalPlayersCar(car);
    if (!netshadow) mode = ProtectedStore().GetInt(ModeKey());
    // Comes before the garage is told, since a stored mode may lie outside the list and Restart
    // resets it to 0.
    Restart();
    // Another player's strip must not become the mode that this player takes into the next room.
    if (!netshadow) SetLEDModeToGarage();
    paints = PaintsOf(car, Paint::PartType::Neon, Search::Active);
    active = true;
}

std::string LEDController::SetNextMode() {
    ++mode;
    // Wraps the mode before it is shared, stored and used as an index: with three modes, 2 becomes
    // 3 and then 0.
    Restart();
    SetLEDModeToGarage();
    ProtectedStore().SetInt(ModeKey(), mode);
    return modes.empty() ? std::string() : U5::LangStr(modes[mode].cap_eng, modes[mode].cap_ru);
}

void LEDController::UpdateModeRemotely(int newmode) {
    // Activation may load a mode from the store, so it has to come before the new mode is set.
    if (!active) Activate();
    mode = newmode;
    Restart();
}

void LEDController::SetLEDModeToGarage() const {
    if (const auto garage = FindRole<PaintShopHost>("garage")) garage->led_controller_mode = mode;
}

void LEDController::OnFrame() {
    const std::span<const LEDColor> colors = Colors();
    if (!active || colors.empty()) return;
    // The network may have set a mode with fewer colours.
    if (last_color_index >= Count(colors)) Restart();

    float elapsed = time_from_lastcolor = Time::Now() - last_color_time;
    // At most one step a frame: after a long frame the next colour still gets its whole interval,
    // counted from now.
    if (elapsed > colors[last_color_index].interval) {
        elapsed = 0;
        last_color_time = Time::Now();
        last_color_index = (last_color_index + 1) % Count(colors);
        SetColors();
    }
    // With an interval of 2 s, 0.5 s into a colour gives a quarter of the way to the next.
    curColor = Lerp(lastColor, frontColor, InverseLerp(0, colors[last_color_index].interval, elapsed));
    for (const Ref<Paint>& paint : paints) {
        if (paint) paint->MaterialSetColor("_Color", curColor);
    }
}

std::span<const LEDColor> LEDController::Colors() const {
    if (modes.empty()) return {};
    // The mode is checked here too, because it can be changed from outside without a Restart.
    return modes[mode >= 0 && mode < Count(modes) ? mode : 0].led_colors;
}

std::string LEDController::ModeKey() const {
    return CarNameOf(CarOf(Owner())) + "_LEDMode";
}

void LEDController::Restart() {
    if (mode < 0 || mode >= Count(modes)) mode = 0;
    max_colors = static_cast<int>(Colors().size());
    last_color_time = Time::Now();
    last_color_index = 0;
    SetColors();
}

void LEDController::SetColors() {
    const std::span<const LEDColor> colors = Colors();
    if (colors.empty()) return;
    // The last colour blends into the first; a mode with a single colour blends into itself.
    front_index = (last_color_index + 1) % Count(colors);
    lastColor = colors[last_color_index].color;
    frontColor = colors[front_index].color;
}

void LEDControllerModeLabel::ShowText(std::string txt) {
    text->SetText(std::move(txt));
    show_time = Time::Now();
}

void LEDControllerModeLabel::OnFrame() {
    // Negative while the caption is fully shown. At 2 s it is -1, clamped to 0, for alpha 1; at
    // 3.5 s alpha is 0.5, and from 4 s on it is 0.
    const float fading = Time::Now() - show_time - kCaptionSeconds;
    text->color = kWhite.WithAlpha(1 - Clamp01(fading / kCaptionFadeSeconds));
}

RECORD(LEDColor) {
    FIELDS(color, interval);
}

RECORD(LEDMode) {
    FIELDS(cap_eng, cap_ru, led_colors);
}

COMPONENT(LEDController) {
    FIELDS(modes, mode, active, curColor);
    METHODS(Activate, Deactivate, SetNextMode, UpdateModeRemotely);
}

COMPONENT(LEDControllerModeLabel) {
    FIELDS(text, show_time);
    METHODS(ShowText);
}

}  // namespace marvek
