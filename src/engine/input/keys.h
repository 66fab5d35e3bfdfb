#pragma once

#include <bitset>
#include <optional>
#include <string_view>

namespace marvek {

/// A key by its place on the keyboard, so that W, A, S and D stay where they are in a Russian layout, or a button of
/// the mouse.
using KeyCode = int;

inline constexpr int kKeyboardKeys = 512;
inline constexpr int kMouseButtons = 3;

using KeySet = std::bitset<kKeyboardKeys + kMouseButtons>;

/// 0 is the left button, 1 the right and 2 the middle one.
constexpr KeyCode MouseButtonCode(int button) {
    return kKeyboardKeys + button;
}

/// SDL's names, in either case: "W", "Left Shift", "Escape". The mouse has "Mouse 0" to "Mouse 2".
std::optional<KeyCode> FindKey(std::string_view name);
std::string_view KeyName(KeyCode key);

/// A key, or something bound to keys, as this frame sees it.
struct KeyState {
    bool held = false;
    bool pressed = false;   ///< went down in this frame
    bool released = false;  ///< came up in this frame

    static constexpr KeyState Between(bool before, bool now) { return {now, now && !before, before && !now}; }
};

}  // namespace marvek
