#pragma once

#include "engine/ui/widgets/widget.h"

namespace marvek {

/// The way in which a value grows.
enum class SlideDirection { Rightward, Leftward, Upward, Downward };

/// A value that is chosen by moving a handle along its parent: what sliders and scroll bars share.
class SlidingWidget : public Widget, public DragListener {
public:
    SlideDirection direction = SlideDirection::Rightward;
    Ref<UiRect> handle;
    Event<float> onChange;

    float Value() const { return Allowed(value_); }
    void SetValue(float value);
    void SetValueSilently(float value);

    void OnEnable() override;
    float DragThreshold() const override { return 0; }

protected:
    virtual float Allowed(float value) const = 0;
    virtual void ShowValue() = 0;

    /// How far along the parent of `part` a pixel lies, 0..1 and beyond.
    std::optional<float> FractionAt(const UiRect* part, const Vec2& pixel) const;

    /// Anchors `part` between two fractions of its parent.
    void AnchorBetween(UiRect& part, float from, float to) const;

private:
    float value_ = 0;
};

class Slider final : public SlidingWidget {
public:
    float min = 0;
    float max = 1;
    bool wholeNumbers = false;
    Ref<UiRect> fill;  ///< stretched over its parent up to the value

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float Allowed(float value) const override;
    void ShowValue() override;
};

/// Its value runs from exactly 0 to exactly 1. For a `ScrollView`, 0 is the top or the left of the content.
class ScrollBar final : public SlidingWidget {
public:
    /// The handle's share of the bar.
    float HandleSize() const { return handleSize_; }
    void SetHandleSize(float size);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float Allowed(float value) const override { return Clamp01(value); }
    void ShowValue() override;

    float handleSize_ = 0.2f;
    float grip_ = 0;  ///< from the handle's start to the finger, as a share of the bar
};

}  // namespace marvek
