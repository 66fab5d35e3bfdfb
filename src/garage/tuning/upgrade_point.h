#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/pointer.h"

namespace marvek {

class CarCamera;
class GarageUpgrades;

/// A marker of the tuning page, which follows an anchor on the car across the screen.
class UpgradePoint : public Component {
public:
    Ref<Label> lblUpgrade;
    Ref<UiImage> textBack;
    std::vector<Ref<UiImage>> images;  ///< among them "icon" + the name of each kind of anchor
    std::vector<Ref<Label>> labels;

    Ref<Object> point;  ///< the anchor
    Ref<UiRect> rt;
    Ref<Object> cam;
    Ref<Object> carPos;
    Ref<Object> parent;
    Ref<Canvas> canvas;
    Ref<GarageUpgrades> gu;

    Color frontColor = kWhite;
    Color backColor = kWhite.WithAlpha(0.05f);  ///< while another marker covers it
    Color goColor;                              ///< what it fades towards
    float ka_hidden = 1;                        ///< 0 while all markers are put away
    bool active = false;                        ///< it shows, and takes taps
    bool selected = false;
    float scale = 1;        ///< on the screen, where the canvas's own scale is part of it
    float camDistance = 0;  ///< m
    float camToCarDistance = 0;
    Rect worldRect;  ///< pixels

    void Init(Object& anchor);
    void OnFrame() override;

    void OnClick();
    void Unselect() { selected = false; }

    /// These two take effect at the next `SetActive`.
    void Hide() { ka_hidden = 0; }
    void Show() { ka_hidden = 1; }

    void SetActive(bool show);

    /// What it covers, caption included, in pixels.
    Rect Footprint() const;
    /// Moves it on the screen, by pixels, from where its anchor would put it.
    void Shift(const Vec2& pixels);
    void SetRaycastTarget(bool touchable);

    /// One frame of the fade towards `color`, or towards red while it is selected.
    void SetColor(const Color& color);

private:
    void Follow();
};

/// The surface under the markers: a drag turns the camera, and a tap goes to the nearest marker.
class UpgradePointSelector : public Component, public PressListener, public DragListener {
public:
    Ref<CarCamera> cam;
    Ref<GarageUpgrades> gu;

    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
};

class GarageUpgradePointButton : public Component {};

}  // namespace marvek
