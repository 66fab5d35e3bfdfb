/*
 * Turns the state wanted of each pedal into key events or a finger on its screen control. What is
 * held is remembered per pedal, so only changes are sent.
 */
#include "playtest/driver_hands.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "playtest/touch.h"

namespace marvek {
namespace {

struct Control {
    std::string_view key;
    std::string_view element;  ///< on the screen, in the schemes that show buttons for steering
};

// Indexed by the value of Pedal, so the order must match: kBrake is 1, which gives S or imBrake.
constexpr std::array<Control, 5> kControls = {
    {{"W", "imAccelerator"}, {"S", "imBrake"}, {"A", "imLeft"}, {"D", "imRight"}, {"E", "imIgnition"}}};

}  // namespace

DriverHands::~DriverHands() {
    try {
        LetGo();
    } catch (const std::exception& failure) {
        LogError("the driver could not let go: {}", failure.what());
    }
}

void DriverHands::Hold(Pedal pedal, bool down) {
    const auto index = static_cast<std::size_t>(pedal);
    if (held_[index] == down) return;
    const Control& control = kControls[index];
    if (way_ == Way::kKeys) {
        Input::Get().PostKey(control.key, down);
    } else if (!down) {
        LiftFinger(fingers_[index]);
    } else {
        const Ref<Object> element = Find(control.element);
        if (!element) throw PlaytestFailure(fmt::format("{} is not on the screen", control.element));
        fingers_[index] = PutFingerOn(*element);
    }
    // Set last: when the element is missing, the throw leaves the pedal up and the next call tries
    // again.
    held_[index] = down;
}

void DriverHands::LetGo() {
    for (const Pedal pedal : {Pedal::kThrottle, Pedal::kBrake, Pedal::kLeft, Pedal::kRight, Pedal::kStarter})
        Hold(pedal, false);
}

}  // namespace marvek
