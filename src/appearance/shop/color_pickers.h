#pragma once

#include "appearance/shop/qor_tuning.h"
#include "engine/ui/pointer.h"

/// The controls of the paint page.
namespace marvek {

class Slider;

/// An image on which a finger chooses a share of the working colour, from the moment that it comes down.
class ImagePicker : public Component, public PressListener, public DragListener {
public:
    Ref<QorTuning> t;

    void OnCreate() override;
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    float DragThreshold() const override { return 0; }

    /// (0, 0) is the lower left corner and (1, 1) the upper right. Empty when the image has no area.
    static std::optional<Vec2> GetPositionOnImage01(const UiImage& image, const Vec2& pixel);
};

/// Saturation to the right, brightness upwards.
class HSBImageEventHandler : public ImagePicker {
public:
    void OnDrag(const PointerEvent& event) override;
};

class HueImageEventHandler : public ImagePicker {
public:
    void OnDrag(const PointerEvent& event) override;
};

/// How strongly the chosen part mirrors (`val` 1), or else glints.
class AlphaColorSlider : public Component {
public:
    int val = 0;
    Ref<QorTuning> tuning;
    Ref<Slider> s;

    void ValueChangeCheck();
};

/// The tint of the head lamps, or else of the tail lamps.
class TransparencySlider : public Component {
public:
    bool head = false;
    Ref<QorTuning> tuning;
    Ref<Slider> s;

    void ValueChangeCheck();
};

/// On the button of one of the six colours: bright while it is the one being edited, faint while the part lacks it.
class ColorOptionMark : public Component {
public:
    Ref<QorTuning> tuning;
    std::string property;

    void OnFrame() override;
};

/// On the button of one of the driver's colours: bright while it is the one being edited.
class DriverColorMark : public Component {
public:
    Ref<QorTuning> tuning;
    std::string field;

    void OnFrame() override { QorTuning::UpdateBtnColor(Owner(), tuning->manSetupField == field); }
};

}  // namespace marvek
