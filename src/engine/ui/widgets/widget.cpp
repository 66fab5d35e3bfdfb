/*
 * Counts the fingers on a widget and derives its pressed state, tint and selection from them.
 */
#include "engine/ui/widgets/widget.h"

#include "engine/scene/describe.h"
#include "engine/ui/ui.h"

namespace marvek {

void Widget::Select() {
    Ui::Select(Owner());
}

Color Widget::Tint() const {
    return !interactable ? disabledTint : Pressed() ? pressedTint : kWhite;
}

void Widget::OnPointerDown(const PointerEvent&) {
    // Counted even when not interactable, so that the decrement on release always matches.
    ++fingers_;
    if (interactable) Select();
}

void Widget::OnPointerUp(const PointerEvent&) {
    --fingers_;
}

ENGINE_COMPONENT(Widget) {
    FIELDS(interactable, pressedTint, disabledTint);
    type.Property("pressed", &Widget::Pressed);
}

}  // namespace marvek
