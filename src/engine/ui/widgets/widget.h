#pragma once

#include "engine/scene/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_element.h"

namespace marvek {

/// Something to operate. It is touched through the graphics on and under its object, and tints them all.
class Widget : public UiElement, public PressListener {
public:
    /// When false it still stops a finger, but does nothing.
    bool interactable = true;

    Color pressedTint{0.75f, 0.75f, 0.75f, 1};
    Color disabledTint{1, 1, 1, 0.4f};

    bool Pressed() const { return fingers_ > 0; }

    /// Makes it `Ui::Selected()`.
    void Select();
    virtual void OnDeselected() {}

    Color Tint() const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    int fingers_ = 0;
};

}  // namespace marvek
