#pragma once

#include "engine/ui/widgets/slider.h"

namespace marvek {

/// Moves `content` inside its parent, the viewport, by finger, wheel or bar. The viewport gets a `UiClip`, and the
/// view a clear image if it has no graphic, so that it can be dragged by its gaps.
class ScrollView final : public UiElement, public DragListener {
public:
    Ref<UiRect> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;

    /// These are active only while there is something to scroll.
    Ref<ScrollBar> horizontalBar;
    Ref<ScrollBar> verticalBar;

    /// From (0, 0), where the content's upper left corner shows, to (1, 1).
    Vec2 Position() const;
    void SetPosition(const Vec2& position);

    /// Towards the end of the content, in its units. Stops any glide.
    void ScrollBy(const Vec2& distance);

    /// Brings a part of the content as near to the middle of the view as it can go.
    void CenterOn(const UiRect& part);
    /// Scrolls as little as it can to show a part of the content whole.
    void Reveal(const UiRect& part);

    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;

private:
    UiRect* Viewport() const;
    Rect Window() const;
    Vec2 Range() const;
    Vec2 Offset() const;
    Vec2 PixelsToOffset(const Vec2& move) const;
    void MoveTo(const Vec2& offset);
    void Glide();
    void FollowWheel();
    void FollowBar(Axis2 axis, float value);
    void ShowOnBar(Ref<ScrollBar> bar, Axis2 axis);

    std::optional<int> finger_;
    Vec2 dragged_;   ///< in this frame
    Vec2 velocity_;  ///< units/s
    bool showingBars_ = false;
};

}  // namespace marvek
