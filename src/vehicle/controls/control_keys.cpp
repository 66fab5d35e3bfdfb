/*
 * Polls the key actions each frame and passes them to the same Control operations that fingers
 * use. Held keys are remembered in a set: entering and leaving it sends caDown and caUp, and each
 * physics step sends caPressed for what is in it. When the controls go inactive or the component
 * is disabled, everything the keys still hold is let go.
 */
#include "vehicle/controls/control_keys.h"

#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {
namespace {

using enum ControlElement::ceType;
using enum Control::ControlActionType;

struct KeyFor {
    std::string_view action;
    ControlElement::ceType element;
};

// A row here needs a case in Control::CallAction, and one in the next table a case in
// Control::Tap, or its key does nothing.
constexpr KeyFor kHeldKeys[] = {
    {"Throttle", ceAccelerator}, {"Brake", ceBrake},         {"SteerLeft", ceLeft},
    {"SteerRight", ceRight},     {"Handbrake", ceHandbrake}, {"Ignition", ceIgnitionKey},
};

constexpr KeyFor kTappedKeys[] = {
    {"GearUp", ceGearBoxUp}, {"GearDown", ceGearBoxDown}, {"Lights", ceLight},      {"View", ceCamera},
    {"GetOut", ceCarExit},   {"GetIn", ceCarEnter},       {"TowTruck", ceEvacuate}, {"Exit", ceExit},
};

float Between(std::string_view negative, std::string_view positive) {
    // Opposite keys held together cancel to 0, and one alone gives -1 or 1.
    return static_cast<float>(Input::Get().Action(positive).held - Input::Get().Action(negative).held);
}

}  // namespace

void ControlKeys::OnFrame() {
    Input& input = Input::Get();
    if (!control_->awake || control_->active != 1) {
        // The action set is given up once, on the first inactive frame. The release after it runs
        // on every such frame, but sends nothing when no key input is left.
        if (std::exchange(usingActions_, false)) input.StopUsingActions();
        return OnDisable();
    }
    usingActions_ = true;
    input.UseActions(control_->ax && control_->ax->racerOut ? "walking" : "driving", *this);

    for (const KeyFor& key : kHeldKeys) Hold(key.element, input.Action(key.action).held);
    TurnWheel();
    Walk();
    Tap();
}

void ControlKeys::OnPhysicsStep() {
    // The handbrake, ignition and steering flags are raised by caPressed alone, so without this
    // step those keys would have no effect.
    for (const ControlElement::ceType element : held_) control_->CallAction(element, caPressed);
}

void ControlKeys::OnDisable() {
    if (!control_) return;
    for (const KeyFor& key : kHeldKeys) Hold(key.element, false);
    if (std::exchange(wheel_, 0) != 0) control_->StopSteer();
    if (std::exchange(stick_, {}) != Vec2()) control_->Walk({});
}

void ControlKeys::Hold(ControlElement::ceType element, bool held) {
    // Changes to the set tell a new press from a continuing one: a key held for 60 frames sends a
    // single caDown.
    const bool changed = held ? held_.insert(element).second : held_.erase(element) > 0;
    if (changed) control_->CallAction(element, held ? caDown : caUp);
}

/// A car that is steered by the wheel takes no notice of the two buttons, so what they add up to turns the wheel.
void ControlKeys::TurnWheel() {
    const Ref<AxisCarController> car = control_->ax;
    if (!car || car->steerMode != AxisCarController::SteerMode::smRule) return;
    const float wheel = car->si_right - car->si_left;
    // While the keys turn the wheel this steers every frame, so 0.5 of a 540 degree lock asks for
    // 270. On their return to 0 it sends one last 0 and then falls silent, which leaves a wheel
    // dragged by a finger alone.
    if (std::exchange(wheel_, wheel) != 0 || wheel != 0) control_->Steer(wheel * control_->max_rule_angle);
}

void ControlKeys::Walk() {
    const Vec2 stick(Between("WalkLeft", "WalkRight"), Between("WalkBack", "WalkForward"));
    if (std::exchange(stick_, stick) != stick) control_->Walk(stick);
}

void ControlKeys::Tap() {
    for (const auto& [action, element] : kTappedKeys) {
        // With no car the exit is the one key that still works.
        if (!Input::Get().Action(action).pressed || (!control_->ax && element != ceExit)) continue;
        // Or the H-shifter's lever would pull the gear straight back.
        if (element == ceGearBoxUp || element == ceGearBoxDown) control_->SelectGear(AxisCarController::kNoGear);
        control_->Tap(element);
    }
}

COMPONENT(ControlKeys) {}

}  // namespace marvek
