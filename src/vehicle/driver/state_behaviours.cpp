#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "vehicle/driver/racer_controller.h"

namespace marvek {

/// Starts the wait for the next yawn.
class IdleBehaviour final : public StateBehaviour {
public:
    int state_enter_count = 0;

    void OnStateEnter() override {
        constexpr float kFirstGrace = 20;  // s
        LogInfo("On Idle State Enter, count: {}", state_enter_count);
        Get<RacerController>()->stand_time_begin = Time::Now() + (state_enter_count++ == 0 ? kFirstGrace : 0);
        // It is asked for all through a yawn, and through a long walk.
        Get<Animator>()->ResetTrigger("Yawn");
    }

    void OnStateExit() override { LogInfo("On Idle State Exit "); }
};

class GrabBehaviour final : public StateBehaviour {
public:
    void OnStateEnter() override {
        LogInfo("On Grab State Enter ");
        Get<RacerController>()->LedgeGrabBegin();
    }

    void OnStateExit() override { LogInfo("On Grab State Exit "); }
};

COMPONENT(IdleBehaviour) {
    type.Extends<StateBehaviour>();
    FIELDS(state_enter_count);
}

COMPONENT(GrabBehaviour) {
    type.Extends<StateBehaviour>();
}

}  // namespace marvek
