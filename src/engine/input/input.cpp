/*
 * Devices post events to a queue at any time, and `BeginFrame` turns them into the state that the
 * getters show for the whole frame. It first makes the last frame's state the "before" of this
 * one, then applies events until one has to wait, and then derives actions and axes from the keys
 * held. Held keys pass through three sets: `down_` follows the devices, `held_` leaves out what a
 * text field captures, and `free_` also leaves out what the action set takes.
 */
#include "engine/input/input.h"

#include "engine/core/clock.h"

namespace marvek {
namespace {

template <class T>
const T& Named(const ByName<T>& all, std::string_view kind, std::string_view name) {
    const auto found = all.find(name);
    if (found == all.end()) throw std::invalid_argument(fmt::format("there is no {} \"{}\"", kind, name));
    return found->second;
}

KeyCode RequireKey(std::string_view name) {
    if (const std::optional<KeyCode> key = FindKey(name)) return *key;
    throw std::invalid_argument(fmt::format("there is no key \"{}\"", name));
}

bool AnyOf(const KeySet& keys, const KeySet& held) {
    return (keys & held).any();
}

}  // namespace

// Gives each bound axis and action an entry, so that a lookup throws only for an unbound name.
// Sets that share an action name share its state.
Input::Input(Bindings bindings) : bindings_(std::move(bindings)) {
    for (const auto& [name, axis] : bindings_.axes) axes_[name] = 0;
    for (const auto& [setName, set] : bindings_.actionSets) {
        for (const auto& [name, keys] : set.actions) actions_[name] = {};
    }
}

void Input::PostKey(std::string_view name, bool down) {
    Post(KeyEvent{RequireKey(name), down});
}

KeyState Input::MouseButton(int button) const {
    return KeyState::Between(heldBefore_.test(MouseButtonCode(button)), held_.test(MouseButtonCode(button)));
}

// Compares the free sets, so a held key that an action set takes over reads as released here.
KeyState Input::Key(std::string_view name) const {
    const KeyCode key = RequireKey(name);
    return KeyState::Between(freeBefore_[key], free_[key]);
}

// Its keys count as one: pressing the second while the first is held is no new press.
KeyState Input::Button(std::string_view name) const {
    const KeySet& keys = Named(bindings_.buttons, "button", name);
    return KeyState::Between(AnyOf(keys, heldBefore_), AnyOf(keys, held_));
}

float Input::Axis(std::string_view name) const {
    return Named(axes_, "axis", name) * Named(bindings_.axes, "axis", name).scale;
}

float Input::RawAxis(std::string_view name) const {
    const AxisBinding& axis = Named(bindings_.axes, "axis", name);
    return Travel(axis) * axis.scale;
}

// Keeps a pointer into `bindings_`, whose action sets must therefore stay in place.
void Input::UseActions(std::string_view set, Component& user) {
    actionSet_ = &Named(bindings_.actionSets, "action set", set);
    actionUser_ = user;
}

KeyState Input::Action(std::string_view name) const {
    return Named(actions_, "action", name);
}

void Input::BeginFrame() {
    ForgetLastFrame();
    // Repeated in each captured frame, so keys already held when the capture began are released
    // too.
    if (captured_) held_ &= ~KeySet() << kKeyboardKeys;  // leaves the mouse buttons
    // The first event that returns false stays in front, and all behind it wait as well, whatever
    // their device, which keeps the order.
    const auto apply = [this](const auto& event) { return Apply(event); };
    while (!queue_.empty() && std::visit(apply, queue_.front())) queue_.pop_front();
    UpdateActions();
    UpdateAxes();
}

void Input::Pause(bool paused) {
    if (!paused) return;
    // Older presses must go first, or they would be applied ahead of the releases posted below.
    // Those take effect at the next `BeginFrame`.
    queue_.clear();
    for (const Finger& finger : fingers_) Post(FingerEvent{finger.id, FingerPhase::Up, finger.position});
    for (KeyCode key = 0; key < static_cast<KeyCode>(down_.size()); ++key) {
        if (down_[key]) Post(KeyEvent{key, false});
    }
}

void Input::ForgetLastFrame() {
    // Lifted fingers go before the next line sets every phase to `Move`, which would hide that
    // they were lifted.
    std::erase_if(fingers_, [](const Finger& finger) { return finger.phase == FingerPhase::Up; });
    for (Finger& finger : fingers_) finger = {finger.id, FingerPhase::Move, finger.position};
    mouseDelta_ = {};
    wheel_ = 0;
    heldBefore_ = held_;
    freeBefore_ = free_;
    typing_.clear();
}

bool Input::Apply(const FingerEvent& event) {
    const auto finger = std::ranges::find(fingers_, event.id, &Finger::id);
    if (finger == fingers_.end()) {
        if (event.phase == FingerPhase::Down) fingers_.push_back({event.id, FingerPhase::Down, event.position});
        return true;
    }
    // The frame in which a finger comes down or is lifted shows it at that very place.
    if (finger->phase != FingerPhase::Move) return false;
    // Adds up all moves of a frame: from x = 10 to 14 and then 20 gives a delta of 10.
    finger->delta += event.position - std::exchange(finger->position, event.position);
    if (event.phase == FingerPhase::Up) finger->phase = FingerPhase::Up;
    return true;
}

bool Input::Apply(const MouseEvent& event) {
    // The first position has none before it to measure from, so it gives no movement.
    if (std::exchange(mouseSeen_, true)) mouseDelta_ += event.position - mouse_;
    mouse_ = event.position;
    return true;
}

bool Input::Apply(const WheelEvent& event) {
    wheel_ += event.notches;
    return true;
}

bool Input::Apply(const KeyEvent& event) {
    const bool changes = down_.test(event.key) != event.down;
    // A key that went down in this frame has `held_` true and `heldBefore_` false, so its release
    // waits a frame. This must precede the typing below, or a waiting stroke would be listed
    // twice.
    if (changes && held_[event.key] != heldBefore_[event.key]) return false;
    const bool onKeyboard = event.key < kKeyboardKeys;
    if (onKeyboard && event.down) typing_.push_back({.key = KeyName(event.key)});
    // A repeat leaves `held_` alone, so a key held through a capture reaches the game only after
    // it is let go and pressed again.
    if (changes) held_[event.key] = event.down && !(onKeyboard && captured_);
    down_[event.key] = event.down;
    return true;
}

bool Input::Apply(const TextEvent& event) {
    typing_.push_back({.text = event.text});
    return true;
}

bool Input::Apply(const TiltEvent& event) {
    tilt_ = event.lateral;
    return true;
}

void Input::UpdateActions() {
    // `actionSet_` is null until `UseActions` has been called, and the test of the user before it
    // keeps it from being read.
    const bool inUse = actionUser_ && actionUser_->Running() && !AnyOf(actionSet_->unless, held_);
    free_ = held_;
    for (auto& [name, state] : actions_) {
        const KeySet keys = inUse && actionSet_->actions.contains(name) ? actionSet_->actions.at(name) : KeySet();
        state = KeyState::Between(state.held, AnyOf(keys, held_));
        // `Between` alone would report a press when a change of set gives a key already held to
        // another action; a press also needs a key that went down in this frame.
        state.pressed = state.pressed && AnyOf(keys, held_ & ~heldBefore_);
        free_ &= ~keys;
    }
}

void Input::UpdateAxes() {
    for (const auto& [name, axis] : bindings_.axes) {
        float& value = axes_[name];
        const float target = Travel(axis);
        if (value * target < 0) value = 0;  // the opposite key acts at once
        // With a rate of 3 and a frame of 0.02 s, a key moves the value by 0.06, so full travel
        // takes about a third of a second. Mouse and wheel are taken as they are.
        value =
            axis.source == AxisBinding::Source::Keys ? MoveTowards(value, target, axis.rate * Time::Delta()) : target;
    }
}

float Input::Travel(const AxisBinding& axis) const {
    if (AnyOf(axis.unless, held_)) return 0;
    switch (axis.source) {
        case AxisBinding::Source::MouseX:
            return mouseDelta_.x;
        case AxisBinding::Source::MouseY:
            return mouseDelta_.y;
        case AxisBinding::Source::Wheel:
            return wheel_;
        case AxisBinding::Source::Keys:
            break;
    }
    // Positive alone gives 1, negative alone -1, and both together cancel to 0.
    return static_cast<float>(AnyOf(axis.positive, held_) - AnyOf(axis.negative, held_));
}

}  // namespace marvek
