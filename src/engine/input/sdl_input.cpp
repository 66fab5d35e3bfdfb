/*
 * Translates SDL's events into the engine's own and posts them to `Input`, which applies them when
 * a frame begins. `Handle` picks the translation by event type and ignores types it does not list.
 * The left mouse button also acts as a finger, so code that reads fingers works with a mouse. Only
 * touches need memory between events: the map from the system's finger ids to ours.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/device/display.h"
#include "engine/input/input.h"

namespace marvek {
namespace {

// Ordered by our button numbers, which differ from SDL's: the right button is 3 there and 1 here.
constexpr std::array<Uint8, kMouseButtons> kButtons{SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};

void Post(InputEvent event) {
    Input::Get().Post(std::move(event));
}

// Opens the first accelerometer listed. With none, no tilt is ever posted from here, and
// `Input::Tilt` falls back to its axis.
SDL_Sensor* OpenAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) return SDL_SensorOpen(i);
    }
    return nullptr;
}

/// The sensor's axes are those of the device held upright, and it reads the support's push, not gravity.
float LateralAcceleration(const SDL_SensorEvent& sensor) {
    // In landscape the upright device's y axis lies across the screen, and turning the device
    // round reverses it. A reading of 4.9 m/s² becomes about 0.5 g, or -0.5 when flipped.
    const bool flipped = SDL_GetDisplayOrientation(0) == SDL_ORIENTATION_LANDSCAPE_FLIPPED;
    return (flipped ? -sensor.data[1] : sensor.data[1]) / SDL_STANDARD_GRAVITY;
}

void HandleMouseMove(const SDL_MouseMotionEvent& motion) {
    const Vec2 position = Display::Get().WindowToScreen({motion.x, motion.y});
    Post(MouseEvent{position});
    if (motion.state & SDL_BUTTON_LMASK) Post(FingerEvent{kMouseFinger, FingerPhase::Move, position});
}

void HandleMouseButton(const SDL_MouseButtonEvent& click) {
    const int button = static_cast<int>(std::ranges::find(kButtons, click.button) - kButtons.begin());
    // For a button not in the table, `find` gives the end, whose index equals `kMouseButtons`.
    if (button == kMouseButtons) return;
    const bool down = click.state == SDL_PRESSED;
    const Vec2 position = Display::Get().WindowToScreen({click.x, click.y});
    if (button == 0) Post(FingerEvent{kMouseFinger, down ? FingerPhase::Down : FingerPhase::Up, position});
    Post(KeyEvent{MouseButtonCode(button), down});
}

void HandleKey(const SDL_KeyboardEvent& key) {
    const bool down = key.state == SDL_PRESSED;
    Post(KeyEvent{key.keysym.scancode, down});
    // SDL sends no text for Ctrl+V, so the clipboard is posted as if typed, after the stroke of V
    // itself. The event holds its own copy, so SDL's buffer can be freed at once.
    const bool pastes = down && key.keysym.scancode == SDL_SCANCODE_V && (key.keysym.mod & KMOD_CTRL);
    if (pastes && Input::Get().KeyboardCaptured()) {
        char* clipboard = SDL_GetClipboardText();
        Post(TextEvent{clipboard});
        SDL_free(clipboard);
    }
}

}  // namespace

SdlInput::SdlInput() : accelerometer_(OpenAccelerometer()) {}

SdlInput::~SdlInput() {
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return HandleMouseMove(event.motion);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return HandleMouseButton(event.button);
        case SDL_MOUSEWHEEL:
            return Post(WheelEvent{event.wheel.preciseY});
        case SDL_FINGERDOWN:
            return HandleTouch(event.tfinger, FingerPhase::Down);
        case SDL_FINGERMOTION:
            return HandleTouch(event.tfinger, FingerPhase::Move);
        case SDL_FINGERUP:
            return HandleTouch(event.tfinger, FingerPhase::Up);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key);
        case SDL_TEXTINPUT:
            return Post(TextEvent{event.text.text});
        case SDL_SENSORUPDATE:
            return Post(TiltEvent{LateralAcceleration(event.sensor)});
    }
}

void SdlInput::FollowKeyboardCapture() {
    const bool captured = Input::Get().KeyboardCaptured();
    // Compares with SDL's own state, so repeated calls start or stop text input only when the
    // capture has changed.
    if (captured && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!captured && SDL_IsTextInputActive()) SDL_StopTextInput();
}

void SdlInput::HandleTouch(const SDL_TouchFingerEvent& touch, FingerPhase phase) {
    const auto [known, isNew] = fingerIds_.try_emplace(touch.fingerId);
    // The first touch gets 1, since 0 is the mouse's, and a number is not used again after the
    // finger is lifted.
    if (isNew) known->second = ++lastFingerId_;
    // SDL gives touches as fractions from the top left: y = 0.25 on a screen 1080 pixels high
    // becomes 810 from the bottom.
    Post(FingerEvent{known->second, phase, Vec2(touch.x, 1 - touch.y) * ScreenSize()});
    // The system may reuse its id for a later touch, which must then count as a new finger.
    if (phase == FingerPhase::Up) fingerIds_.erase(known);
}

}  // namespace marvek
