/*
 * Gathers pedals, axes, steering and gear buttons into the values that `GetInput` hands back.
 * Requests such as `gearDelta` and `NeedSwitchLight` are cleared as they are read, so each acts
 * once. Button steering takes two steps: `RampButtonSteering` moves `si_left` and `si_right` over
 * time, and `ReadSteering` turns their difference into a steering value.
 */
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {
namespace {

/// The positions of an H-pattern lever, in the order of the gears.
constexpr std::string_view kLeverButtons[] = {"reverse", "neutral", "first", "second",
                                              "third",   "fourth",  "fifth", "sixth"};

int ReadLever(const Input& input) {
    constexpr int kNeutral = 1;
    for (int gear = 0; gear < Count(kLeverButtons); ++gear) {
        // The index is the gear number, so reverse is 0 and first is 2. If several are held, the
        // lowest wins.
        if (input.Button(kLeverButtons[gear]).held) return gear;
    }
    return kNeutral;
}

}  // namespace

void AxisCarController::GetInput(float& throttleIn, float& brakeIn, float& steerIn, float& handbrakeIn, float& clutchIn,
                                 bool& startEngineIn, int& targetGear) {
    const Input& input = Input::Get();
    throttleIn = throttle_pedal;
    brakeIn = brake_pedal;
    if (InEditor()) {
        // In the editor the axis counts only while the pedal on the screen is up, and the throttle
        // only below the highest engine speed.
        if (!throttle_pedal && drivetrain->rpm < drivetrain->maxRPM) throttleIn = input.RawAxis(throttleAxis);
        if (!brake_pedal) brakeIn = input.RawAxis(brakeAxis);
    }
    // Comes after both sources of throttle so that the limit holds for either.
    if (veloLimit > 0 && veloKmh >= veloLimit) throttleIn = 0;

    steerIn = ReadSteering();
    handbrakeIn = input.RawAxis(handbrakeAxis);
    clutchIn = input.RawAxis(clutchAxis);
    startEngineIn = input.Button(startEngineButton).held;
    targetGear = ReadTargetGear();

    if (std::exchange(NeedSwitchLight, false)) SwitchLight();
}

float AxisCarController::ReadSteering() {
    // With both factors at 1 the gain is 2, so half of the wheel's or tilt's range already gives
    // 1.
    const float gain = 2 * steerK * AccelForce;
    if (steerMode == SteerMode::smButtons) return Clamp((si_right - si_left) * gain, -1, 1);
    // In `smRule` mode `si` is used as the screen's wheel last left it.
    if (steerMode == SteerMode::smHyro) si = InEditor() ? 0.6f * Input::Get().Axis(steerAxis) : Input::Get().Tilt();
    return si * gain;
}

int AxisCarController::ReadTargetGear() {
    const Input& input = Input::Get();
    const auto step = [](KeyState up, KeyState down) { return up.pressed - down.pressed; };

    int target = drivetrain->gear + step(input.Button(shiftUpButton), input.Button(shiftDownButton));
    // Later sources override earlier ones. In gear 3, with `NewGear` at 4 and `gearDelta` at -1,
    // the target is 2.
    if (NewGear != kNoGear) target = NewGear;
    if (const int byArrows = InEditor() ? step(input.Key("Up"), input.Key("Down")) : 0) {
        target = drivetrain->gear + byArrows;
    }
    if (gearDelta != 0) target = drivetrain->gear + std::exchange(gearDelta, 0);
    // An H-pattern lever overrides all of these, yet `gearDelta` has been used up by then.
    return drivetrain->shifter ? ReadLever(input) : target;
}

void AxisCarController::RampButtonSteering() {
    constexpr float kTurnRate = 0.4f;  // 1/s
    constexpr float kReturnRate = 1;
    const auto ramp = [](float& turned, bool pressed) {
        // A held button takes 2.5 s to go from 0 to 1, and a released one 1 s to return.
        turned = Clamp01(turned + (pressed ? kTurnRate : -kReturnRate) * Time::Delta());
    };
    ramp(si_left, left_pressed);
    ramp(si_right, right_pressed);
}

}  // namespace marvek
