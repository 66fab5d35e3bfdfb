/*
 * Carries out what the touch elements and the keys ask for by writing inputs on the car's
 * controller, drivetrain, camera, hand cues and walking figure. Requests from held elements come
 * in through CallAction and taps through Tap, and both hand on to the operations further down.
 * Those check each part for null on its own, so a missing one does not hold up the others.
 */
#include "engine/core/clock.h"
#include "vehicle/camera/car_camera.h"
#include "vehicle/controls/control.h"

namespace marvek {
namespace {

using SteerMode = AxisCarController::SteerMode;
using enum ControlElement::ceType;
using enum Control::ControlActionType;

constexpr float kFullReach = 0.2f;  ///< s after its cue, a hand is at the control
constexpr float kWalkAhead = 6;     ///< m, with the stick all the way forward

// Looks the car up first if that has not been done. Steering is zeroed afterwards so that an angle
// asked for under the former mode does not carry over into the new one.
void SetSteerMode(Control& control, SteerMode mode) {
    if (!control.ax) control.InitAx();
    if (control.ax) control.ax->steerMode = mode;
    control.StopSteer();
}

}  // namespace

void Control::CallAction(ceType type, ControlActionType action) {
    if (!ax) return;
    // False for caDown as well as caUp, so the plain flags below go up with the first physics step
    // of a press, not at the touch itself.
    const bool held = action == caPressed;
    // clang-format off
    switch (type) {
        case ceAccelerator: AcceleratorPressed(action); break;
        case ceBrake:       BrakePressed(action); break;
        case ceHandbrake:   ax->handbrakeInput = held; break;
        case ceIgnitionKey: SetIgnitionKey(held); break;
        case ceLeft:        ax->left_pressed = held; break;
        case ceRight:       ax->right_pressed = held; break;
        default:            break;
    }
    // clang-format on
}

void Control::Tap(ceType type) {
    // clang-format off
    switch (type) {
        case ceCamera:      return SwitchCamera();
        case ceLight:       return SwitchLight();
        case ceGearBoxUp:   return SwitchGear(+1);
        case ceGearBoxDown: return SwitchGear(-1);
        case ceEvacuate:    return Evacuate();
        case ceExit:        return ExitGame();
        case ceCarExit:
        case ceCarEnter:    return RacerSwitch();
        default:            return;
    }
    // clang-format on
}

void Control::AcceleratorPressed(ControlActionType action) {
    // Without the caPressed check, the first physics step of a press would count as "not down" and
    // lift the pedal again.
    if (ax && action != caPressed) ax->throttle_pedal = action == caDown;
}

void Control::BrakePressed(ControlActionType action) {
    if (ax && action != caPressed) ax->SetBrakePedal(action == caDown);
}

void Control::SetIgnitionKey(bool key) {
    if (!ax) return;
    // The first step of a press stamps the cue with the present time. Later steps date it 0.2 s
    // back, so at 10.02 s the stamp is 9.82 and the hand stays at full reach while the key is
    // held.
    const bool wasHeld = std::exchange(ax->start_engine, key);
    if (key && ha) ha->rhandDownStarterTime = Time::SinceSceneLoad() - (wasHeld ? kFullReach : 0);
}

void Control::Steer(float angle) {
    // Degrees become a share of the lock: 270 of 540 gives 0.5. Nothing is clamped here, so
    // callers keep within the lock.
    if (ax) ax->si = angle / max_rule_angle;
}

float Control::GetRuleAngle() const {
    if (sw) return sw->current_steering_angle;
    // The reverse of the scaling in Steer, for a car without its own wheel reading: 0.5 of a 540
    // degree lock is 270.
    return ax ? ax->steering * max_rule_angle : 0;
}

void Control::SwitchGear(int delta) {
    if (ax) ax->gearDelta = delta;
    if (ha) ha->rhandDownTime = Time::SinceSceneLoad();
}

void Control::SelectGear(int gear) {
    if (ax) ax->NewGear = gear;
}

void Control::SwitchLight() {
    if (ax) ax->NeedSwitchLight = true;
    if (ha) ha->lhandDownTime = Time::SinceSceneLoad();
}

void Control::SwitchCamera() {
    if (cam) cam->NeedSwitchView = true;
}

void Control::Walk(const Vec2& stick) {
    const Ref<WalkInput> figure = ax && ax->tr_racer ? ax->tr_racer->Get<WalkInput>() : nullptr;
    if (!figure) return;
    figure->dx = stick.x;
    figure->dy = stick.y * kWalkAhead;
}

void Control::SetScreenSteering() {
    SetSteerMode(*this, SteerMode::smRule);
}

void Control::SetHyroSteering() {
    SetSteerMode(*this, SteerMode::smHyro);
}

void Control::SetButtonsSteering() {
    SetSteerMode(*this, SteerMode::smButtons);
}

void Control::SetAutoGearbox() {
    LogInfo("<color=green>SetAutoGearbox</color>");
    if (dt) dt->automatic = true;
}

}  // namespace marvek
