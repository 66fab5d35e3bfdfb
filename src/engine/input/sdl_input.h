#pragma once

#include <cstdint>
#include <map>

#include "engine/input/input_events.h"

union SDL_Event;
struct SDL_TouchFingerEvent;
struct _SDL_Sensor;

namespace marvek {

/// Posts what the real devices do to `Input`.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Handle(const SDL_Event& event);

    /// Text input, and with it an input method or an on-screen keyboard, is on only while a field has the keyboard.
    void FollowKeyboardCapture();

private:
    void HandleTouch(const SDL_TouchFingerEvent& touch, FingerPhase phase);

    /// Ours for the system's, which may be any 64-bit number.
    std::map<std::int64_t, int> fingerIds_;
    int lastFingerId_ = kMouseFinger;
    _SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace marvek
