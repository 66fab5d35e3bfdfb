#pragma once

#include "appearance/shop/qor_tuning.h"

/// A colour picker that stands in the world: the box around each piece's collider is its area, in x and y.
namespace marvek {

class Camera;
class Draggable;

class ColorSaturationBrightnessPicker : public Component {
public:
    Asset<Material> backgroundMaterial;  ///< shows the pure hue
    HSBColor color;
    Ref<Camera> uiCam;
    Ref<Draggable> draggable;
    Ref<QorTuning> t;
    Ref<Object> square;  ///< the marker

    void OnStart() override;
    void OnPhysicsStep() override;

    /// Takes the chosen part's colour.
    void GetColor();
    void UpdateColor();
    void SetHue(float h) { color.h = h; }
    void Set(const Vec2& point);
};

/// Its strip of hues, which run from 1 at the left to 0 at the right.
class Draggable : public Component {
public:
    bool fixX = false;
    Ref<Object> thumb;
    Ref<Camera> uiCam;
    Ref<ColorSaturationBrightnessPicker> sb;
    Ref<Object> hidden;  ///< the thumb keeps to its height
    float ty = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    void SetHue(float h);
    void SetThumbPosition(const Vec3& point);
};

}  // namespace marvek
