#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/ui/placement.h"

namespace marvek {

class UiElement;

/// The rectangle of an object on a canvas, y up. Its pivot is the object's position, so the object may be moved,
/// turned and scaled like any other, and its world is the screen: `Owner().Position()` is in pixels.
///
/// With neither anchors nor a size it fills its parent; with a size alone it is centred. Any element, and any
/// object between two rectangles, gets one by itself when it becomes active.
class UiRect final : public Component {
public:
    /// The anchors are fractions of the parent's rectangle, less this one's margin.
    const Vec2& AnchorMin() const { return anchorMin_; }
    const Vec2& AnchorMax() const { return anchorMax_; }
    void SetAnchors(const Vec2& min, const Vec2& max);

    /// Sets the anchors, and the pivot to match.
    void SetAnchor(UiAnchor anchor);

    const Vec2& Pivot() const { return pivot_; }
    void SetPivot(const Vec2& pivot);

    const Margins& Margin() const { return margin_; }
    void SetMargin(const Margins& margin);

    /// Of the pivot, from its place between the anchors. Moving the object changes it too.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vec2& position);

    /// What the size has beyond the distance between the anchors: the size itself when they lie in one point.
    const Vec2& SizeOffset() const { return sizeOffset_; }
    void SetSizeOffset(const Vec2& offset);

    /// As it shows, in canvas units, also when a layout or a fitter has chosen it.
    Vec2 Size() const;
    void SetSize(const Vec2& size);

    /// Takes the other's anchors, margin, pivot and anchored position.
    void PlaceLike(const UiRect& other);

    /// In the object's own space, where the pivot is (0, 0).
    Rect LocalRect() const { return {-pivot_ * Size(), Size()}; }

    /// In pixels: lower left, upper left, upper right, lower right.
    std::array<Vec2, 4> ScreenCorners() const;

    /// The upright box around the corners.
    Rect ScreenRect() const { return ScreenBox(LocalRect()); }
    Rect ScreenBox(const Rect& local) const;

    /// Empty when the object is scaled to nothing or seen edge on.
    std::optional<Vec2> ScreenToLocal(const Vec2& pixel) const;

    /// The nearest rectangle above; null for a root canvas.
    UiRect* ParentRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnReordered() override;

    // For layouts and fitters

    /// The running elements on this object.
    const std::vector<UiElement*>& Elements() const { return elements_; }

    /// The first of them that is a `T`; null when there is none.
    template <class T>
    T* Element() const {
        for (UiElement* element : elements_) {
            if (T* match = dynamic_cast<T*>(element)) return match;
        }
        return nullptr;
    }

    /// Overrules the size along one axis until it is next set or the object gets a new parent.
    void DriveSize(Axis2 axis, float length);

    /// Also puts the low edge at `start` in the parent's own space.
    void DriveSpan(Axis2 axis, float start, float length);

private:
    friend class LayoutQueue;
    friend class UiElement;

    Rect AnchoredArea() const;
    Vec2 SizeIn(const Rect& anchored) const;
    bool Reparented() const { return placed_ && Owner().Parent() != placedUnder_; }
    void CloseGapAbove();
    void TakeOverMove();
    void Reshaped();
    void Place();
    void PlaceChildren(const Object& object);

    Vec2 anchorMin_{0};
    Vec2 anchorMax_{1};
    Vec2 pivot_{0.5f};
    Margins margin_;
    Vec2 position_;
    Vec2 sizeOffset_;
    bool anchorsChosen_ = false;
    std::array<std::optional<float>, 2> drivenSize_;

    // As last placed
    bool placed_ = false;
    Rect local_;
    Vec2 placedAt_;  ///< the object's local position; if it is another now, somebody has moved the object
    Ref<Object> placedUnder_;

    std::vector<UiElement*> elements_;
    bool layoutQueued_ = false;
};

/// The object's rectangle; one that fills the parent is added if it has none.
inline UiRect& RectOf(Object& object) {
    return object.GetOrAdd<UiRect>();
}

}  // namespace marvek
