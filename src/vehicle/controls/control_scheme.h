#pragma once

#include <vector>

#include "engine/ui/ui_rect.h"

namespace marvek {

/// One element of a control scheme, and its place.
struct ControlElement {
    /// `U5C::ControlElementIsFor` goes by these numbers.
    enum class ceType {
        ceAccelerator,
        ceBrake,
        ceRule,  ///< the steering wheel
        ceTilt,
        ceCamera,
        ceLight,
        ceExit,
        ceHandbrake,
        ceGearBoxUp,
        ceGearBoxDown,
        ceGearboxAll,  ///< the H-shifter
        ceIgnitionKey,
        ceEvacuate,  ///< the tow truck
        ceGearBoxHandle,
        ceAutomaticGearbox,
        ceLeft,
        ceRight,
        ceChat,
        ceCarExit,
        ceCarEnter,
        ceManControlArea,  ///< the joystick for walking
        ceManControlHandle,
    };

    ceType type = ceType::ceAccelerator;

    /// Its corner is the element's place, in fractions of the canvas; its size is the element's pivot.
    Rect position;
    float transparency = 0.3f;

    /// When set, the place counts from the corner `AnchorPos` of this object: (0, 0) lower left, (1, 1) upper right.
    Ref<Object> Anchor;
    Vec2 AnchorPos;

    /// Knobs lie on another element, which moves them.
    static bool IsKnob(ceType type) { return type == ceType::ceGearBoxHandle || type == ceType::ceManControlHandle; }

    /// Gives `rect` this pivot and place on a canvas of that size. `anchor` is the rectangle that stands for `Anchor`.
    void Place(UiRect& rect, const Vec2& canvasSize, Ref<UiRect> anchor) const;

    static void Describe(Description<ControlElement>& type);
};

struct ControlScheme {
    std::string name;
    std::vector<ControlElement> element;  ///< an anchor comes before what is placed against it
    std::string descriptionEn;
    std::string descriptionRu;

    bool Has(ControlElement::ceType type) const;

    static void Describe(Description<ControlScheme>& type);
};

}  // namespace marvek
