#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace marvek {

/// A step of a lock's program, by the numbers that every client and the room server give it. The plain actions come
/// first; the rest are commands, which run at once, one after the other, once a plain action is done.
enum class LockAction : int {
    Unlock = 0,
    Lock = 1,
    Close = 2,
    Open = 3,
    endAction = 4,
    cmdBack1pos = 5,
    cmdBack2pos = 6,
    cmdBack3pos = 7,
    cmdBack4pos = 8,
    cmdStop = 9,
};

constexpr bool isCommandAction(LockAction action) {
    return action >= LockAction::endAction;
}

/// The names by which content writes the steps, in their order.
inline constexpr std::array<std::string_view, 10> kLockActionNames = {
    "Unlock",      "Lock",        "Close",       "Open",        "endAction",
    "cmdBack1pos", "cmdBack2pos", "cmdBack3pos", "cmdBack4pos", "cmdStop"};

constexpr std::optional<LockAction> LockActionNamed(std::string_view name) {
    const auto found = std::ranges::find(kLockActionNames, name);
    if (found == kLockActionNames.end()) return std::nullopt;
    return static_cast<LockAction>(found - kLockActionNames.begin());
}

}  // namespace marvek
