/*
 * Translates between key names and codes, asking SDL for the keyboard and a small table for the
 * mouse, whose codes follow the keyboard's.
 */
#include "engine/input/keys.h"

#include <array>
#include <string>

#include <SDL.h>

namespace marvek {
namespace {

// Mouse codes start at `kKeyboardKeys`, so a different count in SDL would shift them against the
// scancodes.
static_assert(kKeyboardKeys == SDL_NUM_SCANCODES);

constexpr std::array<std::string_view, kMouseButtons> kMouseNames{"Mouse 0", "Mouse 1", "Mouse 2"};

}  // namespace

std::optional<KeyCode> FindKey(std::string_view name) {
    for (int button = 0; button < kMouseButtons; ++button) {
        if (name == kMouseNames[button]) return MouseButtonCode(button);
    }
    // The copy ends in a null, which SDL needs and a string view does not promise.
    const SDL_Scancode key = SDL_GetScancodeFromName(std::string(name).c_str());
    return key == SDL_SCANCODE_UNKNOWN ? std::nullopt : std::optional<KeyCode>(key);
}

std::string_view KeyName(KeyCode key) {
    return key < kKeyboardKeys ? SDL_GetScancodeName(static_cast<SDL_Scancode>(key))
                               : kMouseNames.at(key - kKeyboardKeys);
}

}  // namespace marvek
