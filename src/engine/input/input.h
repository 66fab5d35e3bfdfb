#pragma once

#include <deque>
#include <vector>

#include "engine/input/bindings.h"
#include "engine/input/input_events.h"
#include "engine/scene/component.h"
#include "engine/scene/system.h"

namespace marvek {

/// A finger on the screen. It is listed from the frame in which it came down to the one in which it was lifted, and
/// those are never the same frame.
struct Finger {
    int id = 0;
    FingerPhase phase = FingerPhase::Down;  ///< `Move` also while it rests
    Vec2 position;                          ///< pixels from the bottom left
    Vec2 delta;                             ///< since the last frame
};

/// One stroke for a text field: either characters, or the name of a key such as "Backspace", "Left" or "Return".
struct Typed {
    std::string text;
    std::string_view key;
};

/// Fingers, mouse, keys and tilt, as they stand for this frame. A name that is no key, or that "input.json" does not
/// bind, throws.
class Input final : public Service<Input> {
public:
    explicit Input(Bindings bindings);

    /// Takes effect when the next frame begins. A finger or a key changes state once in a frame: a press that is
    /// shorter lasts a frame, and what follows it waits, so nothing is lost or reordered at a low frame rate.
    void Post(InputEvent event) { queue_.push_back(std::move(event)); }
    void PostKey(std::string_view name, bool down);
    bool HasQueuedEvents() const { return !queue_.empty(); }

    /// In the order in which they came down.
    const std::vector<Finger>& Fingers() const { return fingers_; }
    Vec2 MousePosition() const { return mouse_; }
    KeyState MouseButton(int button) const;

    /// Notches of the mouse wheel in this frame, positive away from the player.
    float Wheel() const { return wheel_; }

    /// Not held while a text field or an action set takes it.
    KeyState Key(std::string_view name) const;

    KeyState Button(std::string_view name) const;

    /// Keys move an axis smoothly, and its raw value at once.
    float Axis(std::string_view name) const;
    float RawAxis(std::string_view name) const;

    /// The device's lateral acceleration in g, positive to the right. With no sensor it is the axis "Tilt".
    float Tilt() const { return tilt_ ? *tilt_ : Axis("Tilt"); }

    /// Puts an action set in use, in place of any other, from the next frame on and for as long as `user` is running.
    /// Its keys then work its actions and no longer reach `Key`.
    void UseActions(std::string_view set, Component& user);
    void StopUsingActions() { actionUser_ = {}; }

    /// An action of any set. One that the set in use lacks is not held, so a change of set releases it. A key that
    /// is held through that change holds its new action without pressing it: F does not get out and in again.
    KeyState Action(std::string_view name) const;

    /// While a text field has the keyboard, no key reaches the game, nor does one that is still held afterwards.
    void CaptureKeyboard(bool captured) { captured_ = captured; }
    bool KeyboardCaptured() const { return captured_; }

    /// This frame's strokes, in order and with repeats.
    const std::vector<Typed>& Typing() const { return typing_; }

    const Bindings& GetBindings() const { return bindings_; }

    void BeginFrame() override;

    /// Lets go of everything, since the releases will go to another window.
    void Pause(bool paused) override;

private:
    /// Each is false when the event has to wait for the next frame.
    bool Apply(const FingerEvent& event);
    bool Apply(const MouseEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const TextEvent& event);
    bool Apply(const TiltEvent& event);

    void ForgetLastFrame();
    void UpdateActions();
    void UpdateAxes();
    float Travel(const AxisBinding& axis) const;

    Bindings bindings_;
    std::deque<InputEvent> queue_;

    std::vector<Finger> fingers_;
    Vec2 mouse_;
    Vec2 mouseDelta_;
    bool mouseSeen_ = false;
    float wheel_ = 0;
    std::optional<float> tilt_;

    KeySet down_;               ///< on the devices
    KeySet held_, heldBefore_;  ///< of those, what reaches the game
    KeySet free_, freeBefore_;  ///< of those, what no action takes
    bool captured_ = false;
    std::vector<Typed> typing_;

    ByName<float> axes_;
    ByName<KeyState> actions_;
    const ActionSet* actionSet_ = nullptr;
    Ref<Component> actionUser_;
};

}  // namespace marvek
