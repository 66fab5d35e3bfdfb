/*
 * Slides a content rectangle within its parent and keeps the scroll bars in step. The content's
 * own position is the scroll state: Offset reads it as a distance from the upper left corner,
 * Range gives the furthest distance, and every way of scrolling ends in MoveTo, which clamps to
 * it. Drag events move the content at once and add to a sum, from which the late frame derives a
 * velocity; when the finger has gone, Glide spends that velocity. The bars are updated last, and a
 * flag keeps that update from scrolling the view in turn.
 */
#include "engine/ui/widgets/scroll_view.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui.h"

namespace marvek {
namespace {

constexpr float kWheelStep = 72;         // units to a notch
constexpr float kGlideDamping = 3;       // 1/s
constexpr float kSlowestGlide = 12;      // units/s
constexpr float kFlickSmoothing = 25;    // 1/s
constexpr float kSmallestHandle = 0.1f;  // of the bar
constexpr float kSlack = 0.01f;          // units; nearer than this to an end counts as being there

/// Offsets run right and down through the content, and so move it left and up.
const Vec2 kOffsetToMove(-1, 1);

}  // namespace

Vec2 ScrollView::Position() const {
    const Vec2 offset = Offset(), range = Range();
    // Snaps to exact ends: with a range of 200, an offset of 199.995 gives 1 and one of 50 gives
    // 0.25. A range of 0 gives 0, without a division.
    const auto share = [](float part, float whole) {
        return part < kSlack || whole <= 0 ? 0 : part > whole - kSlack ? 1 : part / whole;
    };
    return {share(offset.x, range.x), share(offset.y, range.y)};
}

void ScrollView::SetPosition(const Vec2& position) {
    Ui::UpdateLayouts();
    ScrollBy(position * Range() - Offset());
}

void ScrollView::ScrollBy(const Vec2& distance) {
    velocity_ = {};
    MoveTo(Offset() + distance);
}

void ScrollView::CenterOn(const UiRect& part) {
    Ui::UpdateLayouts();
    if (Viewport()) ScrollBy(PixelsToOffset(Viewport()->ScreenRect().Center() - part.ScreenRect().Center()));
}

void ScrollView::Reveal(const UiRect& part) {
    Ui::UpdateLayouts();
    if (!Viewport()) return;
    const Rect view = Viewport()->ScreenRect(), shown = part.ScreenRect();
    // How far the part has to move on the screen: up to the view's lower edge, or down to its upper one.
    const Vec2 move = glm::max(view.position - shown.position, Vec2(0)) + glm::min(view.Max() - shown.Max(), Vec2(0));
    ScrollBy(PixelsToOffset(move));
}

void ScrollView::OnCreate() {
    if (!Get<Graphic>()) Owner().Add<UiImage>().color = kClear;
    if (content && content->Owner().Parent()) content->Owner().Parent()->GetOrAdd<UiClip>();
    for (const auto& [bar, axis] : {std::pair(horizontalBar, kAcross), std::pair(verticalBar, kUpright)}) {
        if (bar) bar->onChange.Add(*this, [this, axis](float value) { FollowBar(axis, value); });
    }
}

void ScrollView::OnDisable() {
    UiElement::OnDisable();
    velocity_ = {};
}

void ScrollView::OnLateFrame() {
    if (!Viewport()) return;
    Ui::UpdateLayouts();
    FollowWheel();
    if (finger_) {
        // Takes the frame's sum and clears it. A finger held still adds nothing, so the velocity
        // fades before it lifts. The lower bound keeps a frame of no duration from dividing by
        // zero.
        const Vec2 speed = std::exchange(dragged_, {}) / std::max(Time::Delta(), 1e-4f);
        // In a frame of 0.02 s the velocity goes half of the way to the new speed, which evens out
        // jerky events.
        velocity_ = inertia ? Lerp(velocity_, speed, kFlickSmoothing * Time::Delta()) : Vec2();
    } else {
        Glide();
    }
    ShowOnBar(horizontalBar, kAcross);
    ShowOnBar(verticalBar, kUpright);
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
    // The last finger to begin a drag takes over; moves and releases of others are ignored from
    // then on.
    finger_ = event.finger;
    velocity_ = dragged_ = {};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (event.finger != finger_ || !Viewport()) return;
    const Vec2 distance = PixelsToOffset(event.delta);
    dragged_ += distance;
    MoveTo(Offset() + distance);
}

void ScrollView::OnDragEnd(const PointerEvent& event) {
    if (event.finger == finger_) finger_.reset();
}

UiRect* ScrollView::Viewport() const {
    return content ? content->ParentRect() : nullptr;
}

/// What the viewport shows when the content is at one end or the other: all of it but the content's margin.
Rect ScrollView::Window() const {
    return content->Margin().Inside(Viewport()->LocalRect());
}

Vec2 ScrollView::Range() const {
    // Content of 800 in a window of 500 can scroll by 300; content smaller than the window gives
    // 0.
    return Viewport() ? glm::max(content->Size() - Window().size, Vec2(0)) : Vec2();
}

/// From the content's upper left corner to the window's.
Vec2 ScrollView::Offset() const {
    if (!Viewport()) return {};
    const Rect window = Window(), own = content->LocalRect();
    // The y axis points up, so the top is at Max().y. Content whose corner lies 120 above the
    // window's has an offset of 120.
    const Vec2 corner = Vec2(content->Owner().LocalPosition()) + Vec2(own.position.x, own.Max().y);
    return (corner - Vec2(window.position.x, window.Max().y)) * kOffsetToMove;
}

Vec2 ScrollView::PixelsToOffset(const Vec2& move) const {
    // Converting two points and subtracting them leaves the scale and drops the origin. The caller
    // must have made sure of a viewport.
    const std::optional<Vec2> from = Viewport()->ScreenToLocal({}), to = Viewport()->ScreenToLocal(move);
    return from && to ? (*to - *from) * kOffsetToMove : Vec2();
}

void ScrollView::MoveTo(const Vec2& offset) {
    // The flags become factors of 0 or 1, so an axis that is switched off never moves.
    const Vec2 move = (glm::clamp(offset, Vec2(0), Range()) - Offset()) * Vec2(horizontal, vertical) * kOffsetToMove;
    if (Length(move) > kSlack / 2) content->SetAnchoredPosition(content->AnchoredPosition() + move);
}

/// Also at rest, which brings the content back when it has shrunk.
void ScrollView::Glide() {
    const auto catches = [this](const Finger& finger) {
        return finger.phase == FingerPhase::Down && Area().ScreenRect().Contains(finger.position);
    };
    // The exponential makes the decay independent of the frame rate: about 5% of the speed is left
    // after one second.
    velocity_ *= std::exp(-kGlideDamping * Time::Delta());
    if (Length(velocity_) < kSlowestGlide || std::ranges::any_of(Input::Get().Fingers(), catches)) velocity_ = {};
    const Vec2 wanted = Offset() + velocity_ * Time::Delta();
    MoveTo(wanted);
    // An axis that fell short of its goal has hit an end and loses its speed. With a range of 300
    // and a goal of 305, the offset stops at 300 and that axis goes to 0, while the other glides
    // on.
    velocity_ *= Vec2(glm::lessThan(glm::abs(Offset() - wanted), Vec2(kSlack)));
}

void ScrollView::FollowWheel() {
    const float distance = -Input::Get().Wheel() * kWheelStep;
    const Ref<Object> under = distance != 0 ? Ui::ObjectAt(Input::Get().MousePosition()) : nullptr;
    // Of nested views, at most the one found from the object under the mouse takes the notch.
    if (!under || under->GetInParents<ScrollView>().Pointer() != this) return;
    ScrollBy(vertical ? Vec2(0, distance) : Vec2(distance, 0));
}

void ScrollView::FollowBar(Axis2 axis, float value) {
    if (showingBars_) return;
    Vec2 position = Position();
    position[axis] = value;
    SetPosition(position);
}

void ScrollView::ShowOnBar(Ref<ScrollBar> bar, Axis2 axis) {
    if (!bar) return;
    const bool needed = Range()[axis] > kSlack;
    bar->Owner().SetActive(needed);
    // A window of 500 over content of 2000 gives a handle of 0.25; a window of 50 would give 0.025
    // and is raised to 0.1.
    if (needed) bar->SetHandleSize(std::max(Window().size[axis] / content->Size()[axis], kSmallestHandle));
    // SetValue invokes onChange, which leads to FollowBar. Without the flag it would scroll back
    // to the bar's value and stop the glide through ScrollBy.
    showingBars_ = true;
    bar->Guard("onChange", [&] { bar->SetValue(Position()[axis]); });
    showingBars_ = false;
}

ENGINE_COMPONENT(ScrollView) {
    FIELDS(content, horizontal, vertical, inertia, horizontalBar, verticalBar);
    type.Property("position", &ScrollView::Position);
    METHODS(SetPosition, ScrollBy);
}

}  // namespace marvek
