#pragma once

#include "vehicle/controls/control.h"

namespace marvek {

/// Offers the tow truck for a video. The touch controls are hidden while it shows.
class MsgEvacuator : public Component {
public:
    void ShowMessage(Control& control);
    void OnExitButtonPressed();
    void OnViewAdButtonPressed();

    void OnFrame() override;

private:
    Ref<Control> control_;
};

}  // namespace marvek
