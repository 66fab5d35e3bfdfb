/*
 * Sizes a rectangle from its content or from a ratio when a layout pass calls `Fit`, for widths
 * first and then for heights. `AspectFitter` gives the length that follows from the other side
 * through `Measure` too, so that a layout around it reckons with what `Fit` will set.
 */
#include "engine/ui/layout/fitters.h"

#include "engine/scene/describe.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/ui.h"

namespace marvek {

void SizeFitter::OnEnable() {
    // When the whole object is waking, its content is not yet there to be measured.
    const bool alone = Area().Running() && !Area().Elements().empty();
    UiElement::OnEnable();
    if (alone) Ui::RebuildLayout(Owner());
}

void SizeFitter::Fit(Axis2 axis) {
    if (Fits(axis)) Area().DriveSize(axis, ContentLength(Area(), axis));
}

void AspectFitter::Fit(Axis2 axis) {
    if (!HasRatio()) return;
    if (mode == AspectMode::HeightFromWidth) {
        if (axis == kUpright) Area().DriveSize(kUpright, Area().Size().x / ratio_);
    } else if (mode == AspectMode::WidthFromHeight) {
        // Runs in both passes, as the height may change in the second; `LayoutQueue::Run` then
        // repeats the widths below.
        Area().DriveSize(kAcross, Area().Size().y * ratio_);
    } else if (const UiRect* parent = Area().ParentRect()) {
        const Vec2 room = Area().Margin().Inside(parent->LocalRect()).size;
        // In a room of 200 by 100 with ratio 1 the candidates are 200 and 100: 100 stays inside,
        // 200 covers.
        const auto [inside, cover] = std::minmax({room.x, room.y * ratio_});
        const float width = mode == AspectMode::InsideParent ? inside : cover;
        Area().DriveSize(kAcross, width);
        Area().DriveSize(kUpright, width / ratio_);
    }
}

std::optional<float> AspectFitter::Measure(Axis2 axis) const {
    if (HasRatio() && mode == AspectMode::HeightFromWidth && axis == kUpright) return Area().Size().x / ratio_;
    if (HasRatio() && mode == AspectMode::WidthFromHeight && axis == kAcross) return Area().Size().y * ratio_;
    return {};
}

ENGINE_COMPONENT(SizeFitter) {
    FIELDS(width, height);
}

ENGINE_COMPONENT(AspectFitter) {
    FIELDS(mode);
    type.Property("ratio", &AspectFitter::Ratio, &AspectFitter::SetRatio);
}

}  // namespace marvek
