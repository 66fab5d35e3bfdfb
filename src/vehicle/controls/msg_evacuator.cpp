/*
 * Hides the touch controls while its offer is up and shows them again however it is closed;
 * accepting then starts the tow task on those same controls.
 */
#include "vehicle/controls/msg_evacuator.h"

#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

void MsgEvacuator::ShowMessage(Control& control) {
    control_ = control;
    control.Owner().SetActive(false);
}

void MsgEvacuator::OnExitButtonPressed() {
    if (control_) control_->Owner().SetActive(true);
    Destroy(Owner());
}

void MsgEvacuator::OnViewAdButtonPressed() {
    OnExitButtonPressed();
    if (control_) control_->StartEvacuateAdwareTask();
}

void MsgEvacuator::OnFrame() {
    // The key counts as a refusal, so no tow task starts.
    if (Input::Get().Key("Escape").pressed) OnExitButtonPressed();
}

COMPONENT(MsgEvacuator) {
    METHODS(OnExitButtonPressed, OnViewAdButtonPressed);
}

}  // namespace marvek
