/*
 * Sets a touch element's pivot and place on a canvas, either from the canvas itself or from a
 * corner of another element, and describes the records for the engine.
 */
#include "vehicle/controls/control_scheme.h"

#include "engine/scene/describe.h"

namespace marvek {

void ControlElement::Place(UiRect& rect, const Vec2& canvasSize, Ref<UiRect> anchor) const {
    if (IsKnob(type)) return;
    rect.SetPivot(position.size);
    const Vec2 offset = canvasSize * position.position;
    if (!anchor) return rect.SetAnchoredPosition(offset);

    const auto isEnd = [](float share) { return share == 0 || share == 1; };
    // An `AnchorPos` inside an edge, such as (0.5, 0), leaves the rectangle where it was, with its
    // pivot already set.
    if (!isEnd(AnchorPos.x) || !isEnd(AnchorPos.y)) return;
    const Rect box = anchor->ScreenRect();
    // The box is in screen units but the offset in canvas units: at a world scale of 2, an offset
    // of 30 moves 60.
    const Vec2 pixelsPerUnit(rect.Owner().WorldScale());
    rect.Owner().SetPosition({box.position + box.size * AnchorPos + offset * pixelsPerUnit, 0});
}

bool ControlScheme::Has(ControlElement::ceType type) const {
    return std::ranges::find(element, type, &ControlElement::type) != element.end();
}

RECORD(ControlElement) {
    FIELDS(type, position, transparency, Anchor, AnchorPos);
}

RECORD(ControlScheme) {
    FIELDS(name, element, descriptionEn, descriptionRu);
}

}  // namespace marvek
