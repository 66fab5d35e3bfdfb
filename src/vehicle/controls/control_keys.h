#pragma once

#include <set>

#include "vehicle/controls/control.h"

namespace marvek {

/// Lets keys work the touch controls on its object, whichever of them the scheme shows: a desktop has one pointer,
/// and driving takes several. The keys are those of the action sets "driving" and "walking".
class ControlKeys : public Component {
public:
    void OnCreate() override { control_ = Get<Control>(); }
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

private:
    void Hold(ControlElement::ceType element, bool held);
    void TurnWheel();
    void Walk();
    void Tap();

    Ref<Control> control_;
    bool usingActions_ = false;

    // What the keys last asked for. They write only changes, so that they leave a finger's input alone.
    std::set<ControlElement::ceType> held_;
    float wheel_ = 0;
    Vec2 stick_;
};

}  // namespace marvek
