/*
 * Turns clicks into events: a button just invokes one, while a toggle flips its state, shows the
 * matching mark and reports the new value.
 */
#include "engine/ui/widgets/button.h"

#include "engine/scene/describe.h"

namespace marvek {

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable) onClick.Invoke();
}

void Toggle::SetOn(bool on) {
    if (on == on_) return;
    // Comes before the event, so that listeners find the new state.
    SetOnSilently(on);
    onChange.Invoke(on);
}

void Toggle::SetOnSilently(bool on) {
    on_ = on;
    // Otherwise the marks wait for `OnEnable`.
    if (Running()) ShowMarks();
}

void Toggle::OnEnable() {
    Widget::OnEnable();
    ShowMarks();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable) SetOn(!on_);
}

void Toggle::ShowMarks() {
    if (onMark) onMark->SetActive(on_);
    if (offMark) offMark->SetActive(!on_);
}

ENGINE_COMPONENT(Button) {
    type.Extends<Widget>();
    FIELDS(onClick);
}

ENGINE_COMPONENT(Toggle) {
    type.Extends<Widget>();
    FIELDS(onMark, offMark, onChange);
    type.Property("isOn", &Toggle::IsOn, &Toggle::SetOnSilently);
    METHODS(SetOn);
}

}  // namespace marvek
