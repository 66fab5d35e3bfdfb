/*
 * Works out where a rectangle lies from the one above it and from its own anchors, margin, pivot,
 * position and size, and writes the result to the object's local position. `Place` does the work
 * and goes on to the children when the box has changed. Other code may move the object or give it
 * a new parent directly, so `TakeOverMove` must fold that into `position_` before anchors, pivot
 * or margin change. Layouts overrule sizes through `DriveSize` and `DriveSpan`, and changed
 * rectangles are queued for the next flush.
 */
#include "engine/ui/ui_rect.h"

#include "engine/scene/describe.h"
#include "engine/ui/ui_system.h"

namespace marvek {
namespace {

Vec2 PivotPoint(const Rect& rect, const Vec2& pivot) {
    return rect.position + rect.size * pivot;
}

/// The layout on `parent`, if there is one, has gained, lost or reordered a child.
void NoteChildrenChanged(Ref<Object> parent) {
    const Ref<UiRect> rect = parent ? parent->Get<UiRect>() : nullptr;
    if (rect && ArrangesChildren(*rect)) UiSystem::Get().layouts.Add(*rect);
}

}  // namespace

void UiRect::SetAnchors(const Vec2& min, const Vec2& max) {
    // Noted even when the values stay the same, since `SetSizeOffset` would otherwise replace them
    // with centred ones.
    anchorsChosen_ = true;
    if (min == anchorMin_ && max == anchorMax_) return;
    // Must precede the new values: under a new parent, the position is measured from the anchors
    // as they are.
    TakeOverMove();
    anchorMin_ = min;
    anchorMax_ = max;
    Reshaped();
}

void UiRect::SetAnchor(UiAnchor anchor) {
    const Rect area = AnchorArea(anchor);
    SetAnchors(area.position, area.Max());
    SetPivot(area.Center());
}

void UiRect::SetPivot(const Vec2& pivot) {
    if (pivot == pivot_) return;
    TakeOverMove();
    pivot_ = pivot;
    Reshaped();
}

void UiRect::SetMargin(const Margins& margin) {
    TakeOverMove();
    margin_ = margin;
    Reshaped();
}

Vec2 UiRect::AnchoredPosition() const {
    const Vec2 local(Owner().LocalPosition());
    // An object that has not moved keeps its stored position, even under a new parent. Otherwise a
    // new parent means measuring afresh from the anchors, and the same parent means adding the
    // move: stored (10, 0), placed at (60, 50) and now at (65, 50) gives (15, 0).
    if (local == placedAt_) return position_;
    return Reparented() ? local - PivotPoint(AnchoredArea(), pivot_) : position_ + (local - placedAt_);
}

void UiRect::SetAnchoredPosition(const Vec2& position) {
    if (placed_ && !Reparented() && position == AnchoredPosition()) return;
    TakeOverMove();
    position_ = position;
    if (placed_ || Owner().Active()) Place();
}

void UiRect::SetSizeOffset(const Vec2& offset) {
    // Without this the anchors would still span the parent, and the offset would be added to the
    // parent's size.
    if (!anchorsChosen_) SetAnchors(Vec2(0.5f), Vec2(0.5f));
    if (offset == sizeOffset_ && !drivenSize_[kAcross] && !drivenSize_[kUpright]) return;
    sizeOffset_ = offset;
    drivenSize_ = {};
    Reshaped();
}

Vec2 UiRect::Size() const {
    return placed_ ? local_.size : SizeIn(AnchoredArea());
}

void UiRect::SetSize(const Vec2& size) {
    // Anchors that span a parent 300 wide turn a size of 100 into an offset of -200. Where none
    // were chosen, `SetSizeOffset` brings them together in one point, so the size is the offset.
    SetSizeOffset(anchorsChosen_ ? size - AnchoredArea().size : size);
}

void UiRect::PlaceLike(const UiRect& other) {
    SetAnchors(other.anchorMin_, other.anchorMax_);
    SetMargin(other.margin_);
    SetPivot(other.pivot_);
    SetAnchoredPosition(other.AnchoredPosition());
}

std::array<Vec2, 4> UiRect::ScreenCorners() const {
    const Rect rect = LocalRect();
    const auto onScreen = [this](float x, float y) { return Vec2(Owner().PointToWorld({x, y, 0})); };
    const Vec2 low = rect.position, high = rect.Max();
    return {onScreen(low.x, low.y), onScreen(low.x, high.y), onScreen(high.x, high.y), onScreen(high.x, low.y)};
}

Rect UiRect::ScreenBox(const Rect& local) const {
    const Mat4& toScreen = Owner().LocalToWorld();
    const Vec2 right(toScreen[0]), up(toScreen[1]), middle = local.Center();
    // Each side adds the absolute width and height of its edge: a square of 10 turned by 45
    // degrees gives about 7.07 + 7.07 = 14.14 both ways.
    const Vec2 size = glm::abs(right * local.size.x) + glm::abs(up * local.size.y);
    return {Vec2(toScreen[3]) + right * middle.x + up * middle.y - size / 2.0f, size};
}

std::optional<Vec2> UiRect::ScreenToLocal(const Vec2& pixel) const {
    const Mat4& toScreen = Owner().LocalToWorld();
    const Vec2 right(toScreen[0]), up(toScreen[1]), offset = pixel - Vec2(toScreen[3]);
    // The determinant of the two axes. With right (2, 0), up (0, 2) and an offset of (6, 4) it is
    // 4, and the local point is (3, 2). When it is 0 the division gives no finite result, which
    // the last line turns into an empty one.
    const float area = right.x * up.y - right.y * up.x;
    const Vec2 local = Vec2(offset.x * up.y - offset.y * up.x, offset.y * right.x - offset.x * right.y) / area;
    return IsFinite(local) ? std::optional(local) : std::nullopt;
}

UiRect* UiRect::ParentRect() const {
    const Ref<Object> parent = Owner().Parent();
    return parent ? parent->GetInParents<UiRect>().Pointer() : nullptr;
}

void UiRect::OnEnable() {
    // Comes before `Place`, because a rectangle added here is the one to measure against.
    CloseGapAbove();
    Place();
    UiSystem::Get().layouts.Add(*this);
}

void UiRect::OnDisable() {
    NoteChildrenChanged(Owner().Parent());
    UiSystem::Get().pointers.NoteSwitchedOff(Owner());
}

void UiRect::OnParentChanged() {
    // `placedUnder_` still names the old parent here; `Reshaped` may overwrite it.
    NoteChildrenChanged(placedUnder_);
    CloseGapAbove();
    Reshaped();
    UiSystem::Get().stack.Invalidate();
}

void UiRect::OnReordered() {
    NoteChildrenChanged(Owner().Parent());
    UiSystem::Get().stack.Invalidate();
}

void UiRect::DriveSize(Axis2 axis, float length) {
    TakeOverMove();
    drivenSize_[axis] = length;
    Place();
}

void UiRect::DriveSpan(Axis2 axis, float start, float length) {
    // Done before the position is set, so that the second call, in `DriveSize`, finds no move and
    // leaves the new position alone.
    TakeOverMove();
    // The offset that makes `Place` put the pivot at start + pivot * length: a start of 20, a
    // length of 100 and a pivot of 0.5 put it at 70.
    position_[axis] = start + pivot_[axis] * length - PivotPoint(AnchoredArea(), pivot_)[axis];
    DriveSize(axis, length);
}

/// The box between the anchors, in the parent's space.
Rect UiRect::AnchoredArea() const {
    const UiRect* parent = ParentRect();
    // With no rectangle above, the room is empty, and the size is the offset or the driven length
    // alone.
    const Rect room = parent ? margin_.Inside(parent->LocalRect()) : Rect();
    return {PivotPoint(room, anchorMin_), room.size * (anchorMax_ - anchorMin_)};
}

Vec2 UiRect::SizeIn(const Rect& anchored) const {
    const Vec2 free = anchored.size + sizeOffset_;
    return {drivenSize_[kAcross].value_or(free.x), drivenSize_[kUpright].value_or(free.y)};
}

/// A plain object that only groups others needs a rectangle too, to be laid out and to report a new order.
void UiRect::CloseGapAbove() {
    if (ParentRect()) RectOf(*Owner().Parent());
}

/// Accepts whatever has been done to the object's pose and parent since it was last placed.
void UiRect::TakeOverMove() {
    // Reads `placedAt_` and `placedUnder_`, so both are renewed after it, the parent last because
    // `Reparented` compares with it.
    position_ = AnchoredPosition();
    placedAt_ = Vec2(Owner().LocalPosition());
    if (Reparented()) drivenSize_ = {};
    placedUnder_ = Owner().Parent();
}

void UiRect::Reshaped() {
    if (placed_ || Owner().Active()) Place();
    if (Running()) UiSystem::Get().layouts.Add(*this);
}

void UiRect::Place() {
    TakeOverMove();
    const Rect anchored = AnchoredArea();
    const Vec2 at = PivotPoint(anchored, pivot_) + position_;
    // `placedAt_` is set before the object moves, so this move is not taken for somebody else's.
    if (std::exchange(placedAt_, at) != at) Owner().SetLocalPosition({at, Owner().LocalPosition().z});

    const Vec2 size = SizeIn(anchored);
    const Rect local{-pivot_ * size, size};
    // The first placing counts as a change, whatever the box. A mere move does not: children are
    // placed in this object's own space and go along with it.
    const bool changed = !std::exchange(placed_, true) || local != local_;
    local_ = local;
    if (changed) PlaceChildren(Owner());
    if (changed && Running()) UiSystem::Get().layouts.Add(*this);
}

void UiRect::PlaceChildren(const Object& object) {
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Object& child = object.Child(i);
        if (const Ref<UiRect> rect = child.Get<UiRect>()) {
            rect->Place();
            if (SizesItself(*rect)) UiSystem::Get().layouts.Add(*rect);
        } else {
            PlaceChildren(child);
        }
    }
}

ENGINE_COMPONENT(UiRect) {
    // A shorthand for the next two, which are copied after it.
    type.Property(
        "anchor", [](const UiRect&) { return std::optional<UiAnchor>(); },
        [](UiRect& rect, std::optional<UiAnchor> anchor) {
            if (anchor) rect.SetAnchor(*anchor);
        });
    type.Property(
        "anchors", [](const UiRect& rect) { return Vec4(rect.AnchorMin(), rect.AnchorMax()); },
        [](UiRect& rect, const Vec4& both) { rect.SetAnchors(Vec2(both.x, both.y), Vec2(both.z, both.w)); });
    type.Property("pivot", &UiRect::Pivot, &UiRect::SetPivot);
    type.Property("margin", &UiRect::Margin, &UiRect::SetMargin);
    type.Property("size", &UiRect::SizeOffset, &UiRect::SetSizeOffset);
    type.Property("position", &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition);
    type.Property("screenRect", &UiRect::ScreenRect);
}

}  // namespace marvek
