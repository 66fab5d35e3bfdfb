/*
 * Draws a marker at the stored level and loads a level's scene on a touch. OnStart reads the store
 * and lays out the rectangles, OnPhysicsStep turns input into a start, and OnOverlay draws from
 * the same fields. PointAt sets `lev` and its rectangle together, so that the level drawn is the
 * one LoadLevel opens.
 */
#include "garage/map/level_map.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/device/display.h"
#include "engine/input/input.h"
#include "engine/render/flat/overlay.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/engine.h"
#include "engine/store/store.h"
#include "shell/language/lang_label.h"

namespace marvek {
namespace {

constexpr int kLevels = 9;
constexpr Vec2 kMarkerFrame{1037, 577};
constexpr float kReach = 40;       ///< of a touch, pixels along both axes together
constexpr float kDeafSeconds = 1;  ///< so that the touch that led here starts nothing

/// In pixels from the upper left.
Vec2 MarkerOf(int level) {
    // Scales from the frame to the screen: at 2074 by 1154 a marker at (100, 50) lands on (200,
    // 100). The marker must exist, as it is used unchecked.
    return Vec2(Find(fmt::format("Level{}", level))->Position()) * Vec2(ScreenSize()) / kMarkerFrame;
}

bool Listening() {
    return Time::SinceSceneLoad() > kDeafSeconds;
}

bool Touched() {
    return std::ranges::any_of(Input::Get().Fingers(), [](const Finger& finger) { return finger.position.x > 0; });
}

}  // namespace

void Map::OnStart() {
    gameCompleted = ProtectedStore().GetInt("GameCompleted") == 1;
    lang = StoredLanguage();
    tap_rect = {{160, ScreenSize().y - 100}, {460, 34}};
    // The clamp keeps a stored number outside 1 to 9 from asking for a marker that the scene does
    // not have.
    PointAt(Clamp(ProtectedStore().GetInt("Level", 1), 1, kLevels));
}

void Map::PointAt(int level) {
    lev = level;
    youare_rect = {MarkerOf(level) + Vec2(-5, -50), {234, 71}};
}

void Map::OnPhysicsStep() {
    if (pressed) return;
    if (gameCompleted && !InEditor()) {
        for (const Finger& finger : Input::Get().Fingers()) PickLevelAt(finger.position);
        return;
    }
    pressed = InEditor() ? Input::Get().Key("Space").released : Listening() && Touched();
    if (pressed) LoadLevel();
}

void Map::PickLevelAt(const Vec2& touch) {
    for (int level = 1; level <= kLevels; ++level) {
        // Touches count y from the bottom and markers from the top, hence the flip. A miss of (25,
        // 10) sums to 35 and counts; (25, 15) makes 40 and does not.
        const Vec2 miss = Vec2(touch.x, ScreenSize().y - touch.y) - MarkerOf(level);
        if (std::abs(miss.x) + std::abs(miss.y) >= kReach) continue;
        PointAt(level);
        ProtectedStore().SetInt("Level", level);
        LoadLevel();
    }
}

void Map::LoadLevel() const {
    LoadScene(fmt::format("highway{}", lev));
}

void Map::OnOverlay() {
    Overlay::Picture(youare_rect, InLanguage(youare_en, youare_ru));
    if (Listening() && !gameCompleted) Overlay::Picture(tap_rect, InLanguage(tap_en, tap_ru));
    if (const Asset<Texture> loading = InLanguage(load_en, load_ru); loading && pressed) {
        const Vec2 size(loading->Width(), loading->Height());
        Overlay::Picture({(Vec2(ScreenSize()) - size) / 2.0f, size}, loading);
    }
}

Asset<Texture> Map::InLanguage(const Asset<Texture>& english, const Asset<Texture>& russian) const {
    return lang == "EN" ? english : lang == "RU" ? russian : nullptr;
}

COMPONENT(Map) {
    FIELDS(youare_en, youare_ru, tap_en, tap_ru, load_en, load_ru, lang, youare_rect, tap_rect, pressed, gameCompleted,
           lev);
}

}  // namespace marvek
