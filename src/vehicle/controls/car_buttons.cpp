// Plain buttons that work the player's car, for screens without the touch controls. Only data refers to them.

#include "common/driving_roles.h"
#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/pointer.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/controls/roles.h"

namespace marvek {
namespace {

// Lets buttons on the screen act on the player's car. The camera and lights buttons look the car
// up again at each click, set a request flag for the car to act on, and do nothing when there is
// no car. The steering button works instead on the controller in its own field, once loaded is
// set, and keeps that controller's left or right flag raised from press to release.
Ref<AxisCarController> PlayerController() {
    const auto drive = FindRole<DrivingScene>("GameControl");
    const Ref<Object> car = drive ? drive->PlayerCar() : nullptr;
    return car ? car->Get<AxisCarController>() : nullptr;
}

}  // namespace

struct CamSwitchButton : Component {
    void OnClick() {
        if (const auto car = PlayerController(); car && car->cam) car->cam->NeedSwitchView = true;
    }
};

struct LightsButton : Component {
    void OnClick() {
        const auto car = PlayerController();
        if (!car) return;
        car->NeedSwitchLight = true;
        // The lights are already requested at this point; only the hand's cue depends on the
        // setting, which counts as on when nothing is stored.
        if (!car->Hands || ProtectedStore().GetInt("hands", 1) <= 0) return;
        if (const auto hands = car->Hands->Get<HandCues>()) hands->lhandDownTime = Time::SinceSceneLoad();
    }
};

struct SteerButton : Component, PressListener {
    int direction = 0;  ///< -1 is left
    Ref<AxisCarController> ac;
    bool loaded = false;

    void OnPress(bool pressed) {
        // Any direction other than -1 steers right, the default of 0 included.
        if (loaded && ac) (direction == -1 ? ac->left_pressed : ac->right_pressed) = pressed;
    }
    void OnPointerDown(const PointerEvent&) override { OnPress(true); }
    void OnPointerUp(const PointerEvent&) override { OnPress(false); }
};

COMPONENT(CamSwitchButton) {
    METHODS(OnClick);
}

COMPONENT(LightsButton) {
    METHODS(OnClick);
}

COMPONENT(SteerButton) {
    FIELDS(direction, ac, loaded);
    METHODS(OnPress);
}

}  // namespace marvek
