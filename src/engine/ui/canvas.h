#pragma once

#include "engine/ui/ui_element.h"

namespace marvek {

/// The root of a screen. It covers the window, and is scaled so that `reference` just fits: 1280x960 units at 4:3,
/// 1680x720 at 21:9. Children are drawn in order, later ones on top.
///
/// A canvas under another keeps its own rectangle. It serves to lift a part of the screen, such as an open list, to
/// another `order` and out of any clipping.
class Canvas final : public UiElement {
public:
    Vec2 reference{1280, 720};

    /// A higher one is drawn later and touched first; of two with the same order, the younger.
    int Order() const { return order_; }
    void SetOrder(int order);

    /// Pixels to a unit.
    float ScaleFactor() const;

    /// In units.
    Vec2 Size() const { return Area().Size(); }

    bool IsRoot() const;

    /// Makes a root canvas cover the screen as it is now.
    void FitScreen();

    void OnEnable() override;
    void OnDisable() override;

private:
    int order_ = 0;
};

/// The outermost canvas at or above the object; empty when there is none.
Ref<Canvas> RootCanvasOf(const Object& object);

/// Fades its object and all under it. What is faded out entirely takes no touch.
class UiGroup final : public UiElement {
public:
    float alpha = 1;
    bool touchable = true;  ///< false lets fingers through

    Color Tint() const override { return kWhite.WithAlpha(Clamp01(alpha)); }
};

/// What lies under it shows, and is touched, only inside its rectangle.
class UiClip : public UiElement {};

}  // namespace marvek
