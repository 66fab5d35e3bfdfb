/*
 * Turns a value into the anchors of a handle or fill, and a touched pixel back into a value. The
 * base class keeps the number and the direction, while its subclasses decide which values are
 * allowed and how they are shown. A press or drag goes through FractionAt to SetValue, which
 * stores and shows the value and then invokes onChange if the allowed value differs.
 */
#include "engine/ui/widgets/slider.h"

#include "engine/scene/describe.h"

namespace marvek {
namespace {

Axis2 AxisOf(SlideDirection direction) {
    return direction == SlideDirection::Rightward || direction == SlideDirection::Leftward ? kAcross : kUpright;
}

/// Between a share of the value's way and a share of the rectangle, either way round.
float Oriented(SlideDirection direction, float fraction) {
    return direction == SlideDirection::Rightward || direction == SlideDirection::Upward ? fraction : 1 - fraction;
}

}  // namespace

void SlidingWidget::SetValue(float value) {
    const float before = Value();
    SetValueSilently(Allowed(value));
    if (Value() != before) onChange.Invoke(Value());
}

void SlidingWidget::SetValueSilently(float value) {
    // The number is kept as given and limited when Value() reads it. A 7 set while max is still 1
    // therefore comes right once max becomes 10.
    if (!std::isnan(value)) value_ = value;
    if (Running()) ShowValue();
}

void SlidingWidget::OnEnable() {
    Widget::OnEnable();
    ShowValue();
}

std::optional<float> SlidingWidget::FractionAt(const UiRect* part, const Vec2& pixel) const {
    const UiRect& track = part && part->ParentRect() ? *part->ParentRect() : Area();
    const Rect rect = part ? part->Margin().Inside(track.LocalRect()) : track.LocalRect();
    const std::optional<Vec2> local = track.ScreenToLocal(pixel);
    const Axis2 axis = AxisOf(direction);
    // Gives nothing for a track without length, which would divide by zero. On a track from -100
    // to 100, a local 50 gives 0.75, or 0.25 when the direction is Leftward.
    if (!local || rect.size[axis] <= 0) return {};
    return Oriented(direction, ((*local)[axis] - rect.position[axis]) / rect.size[axis]);
}

void SlidingWidget::AnchorBetween(UiRect& part, float from, float to) const {
    const Axis2 axis = AxisOf(direction);
    Vec2 min = part.AnchorMin(), max = part.AnchorMax();
    // A reversed direction swaps the ends: 0 to 0.3 Leftward becomes 1 and 0.7, which minmax puts
    // in order.
    std::tie(min[axis], max[axis]) = std::minmax({Oriented(direction, from), Oriented(direction, to)});
    part.SetAnchors(min, max);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Widget::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    const std::optional<float> fraction = FractionAt((handle ? handle : fill).Pointer(), event.position);
    if (interactable && fraction) SetValue(Lerp(min, max, *fraction));
}

float Slider::Allowed(float value) const {
    // The bounds are sorted, so min may be above max for a slider that runs backwards.
    return Clamp(wholeNumbers ? Round(value) : value, std::min(min, max), std::max(min, max));
}

void Slider::ShowValue() {
    const float fraction = InverseLerp(min, max, Value());
    if (fill) AnchorBetween(*fill, 0, fraction);
    if (handle) AnchorBetween(*handle, fraction, fraction);
}

void ScrollBar::SetHandleSize(float size) {
    handleSize_ = Clamp01(size);
    if (Running()) ShowValue();
}

void ScrollBar::OnPointerDown(const PointerEvent& event) {
    Widget::OnPointerDown(event);
    // With a handle of 0.2 and a value of 0.5 the handle starts at 0.4. A press at 0.45 gives a
    // grip of 0.05 and moves nothing; one at 0.9 misses, so the handle is centred there and the
    // value becomes 1.
    grip_ = FractionAt(handle.Pointer(), event.position).value_or(0) - Value() * (1 - handleSize_);
    if (grip_ >= 0 && grip_ <= handleSize_) return;
    grip_ = handleSize_ / 2;
    OnDrag(event);
}

void ScrollBar::OnDrag(const PointerEvent& event) {
    const std::optional<float> fraction = FractionAt(handle.Pointer(), event.position);
    // A handle that fills the bar has no way to go, and the division would be by zero.
    if (interactable && fraction && handleSize_ < 1) SetValue((*fraction - grip_) / (1 - handleSize_));
}

void ScrollBar::ShowValue() {
    const float start = Value() * (1 - handleSize_);
    if (handle) AnchorBetween(*handle, start, start + handleSize_);
}

ENGINE_COMPONENT(SlidingWidget) {
    type.Extends<Widget>();
    FIELDS(direction, handle, onChange);
    type.Property("value", &SlidingWidget::Value, &SlidingWidget::SetValueSilently);
    METHODS(SetValue);
}

ENGINE_COMPONENT(Slider) {
    type.Extends<SlidingWidget>();
    FIELDS(min, max, wholeNumbers, fill);
}

ENGINE_COMPONENT(ScrollBar) {
    type.Extends<SlidingWidget>();
    type.Property("handleSize", &ScrollBar::HandleSize, &ScrollBar::SetHandleSize);
}

}  // namespace marvek
