#pragma once

#include <string>
#include <variant>

#include "engine/core/vector.h"
#include "engine/input/keys.h"

/// What devices, and playtests in their place, report. Positions are in pixels from the bottom left of the screen.
namespace marvek {

/// The finger that the mouse is while its left button is held. Fingers on a touch screen count up from 1.
inline constexpr int kMouseFinger = 0;

enum class FingerPhase { Down, Move, Up };

struct FingerEvent {
    int id = kMouseFinger;
    FingerPhase phase = FingerPhase::Down;
    Vec2 position;
};

/// The pointer moved, whether or not a button is held.
struct MouseEvent {
    Vec2 position;
};

struct WheelEvent {
    float notches = 0;  ///< positive away from the player
};

/// A key that is reported down again is repeating, which only a text field notices.
struct KeyEvent {
    KeyCode key = 0;
    bool down = true;
};

struct TextEvent {
    std::string text;
};

struct TiltEvent {
    float lateral = 0;  ///< acceleration in g, positive with the right side lowered
};

using InputEvent = std::variant<FingerEvent, MouseEvent, WheelEvent, KeyEvent, TextEvent, TiltEvent>;

}  // namespace marvek
