#pragma once

#include "engine/assets/resources.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace marvek {

class Texture;

/// The screen before a "highway" level. Its scene has the markers "Level1" to "Level9", placed in a frame of 1037 by
/// 577 with y down. A touch starts the present level; once the game is completed, the one under the finger.
class Map : public Component {
public:
    Asset<Texture> youare_en, youare_ru, tap_en, tap_ru, load_en, load_ru;

    std::string lang;
    Rect youare_rect, tap_rect;  ///< pixels from the upper left
    bool pressed = false;
    bool gameCompleted = false;
    int lev = 1;

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnOverlay() override;

private:
    void PointAt(int level);
    void PickLevelAt(const Vec2& touch);
    void LoadLevel() const;
    Asset<Texture> InLanguage(const Asset<Texture>& english, const Asset<Texture>& russian) const;
};

}  // namespace marvek
