// Random taps, drags and keys, in search of faults.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/device/display.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "playtest/command.h"

namespace marvek {
namespace {

constexpr float kTouchesPerSecond = 6;
constexpr float kKeysPerSecond = 2;
constexpr float kTextsPerSecond = 12;  // while a field has the focus
constexpr int kMostFingers = 2;
constexpr int kLongestHold = 90;    // frames
constexpr float kFastestDrag = 25;  // pixels a frame
/// Of the taps, those that go to a named control when one shows: as many as go to all else together.
constexpr float kFavouredTaps = 0.5f;

constexpr const char* kTexts[] = {"a", "Z", "7", "0", " ", "-1", "Ёж", "я", "/", "<b>", "%s", "\"", "♥", "99999999999"};
constexpr const char* kEditingKeys[] = {"Backspace", "Delete", "Left", "Right", "Home", "End", "Return"};

/// Every key that means something to the game.
std::vector<KeyCode> BoundKeys() {
    const Bindings& bindings = Input::Get().GetBindings();
    KeySet bound;
    for (const auto& [name, axis] : bindings.axes) bound |= axis.positive | axis.negative | axis.unless;
    for (const auto& [name, keys] : bindings.buttons) bound |= keys;
    for (const auto& [setName, set] : bindings.actionSets) {
        for (const auto& [name, keys] : set.actions) bound |= keys;
    }
    std::vector<KeyCode> keys;
    for (KeyCode key = 0; key < kKeyboardKeys; ++key) {
        if (bound[key]) keys.push_back(key);
    }
    return keys;
}

/// Whether `object`'s path ends with `name`, a name or the end of a path such as "Content/Row".
bool Named(const Object& object, std::string_view name) {
    const std::string path = object.Path();
    return path.ends_with(name) && path.size() > name.size() && path[path.size() - name.size() - 1] == '/';
}

class Monkey {
public:
    /// Its taps favour the `favoured` controls, so that it reaches pages that only a path of several taps opens.
    Monkey(Playtest& game, std::vector<std::string> favoured)
        : game_(game), random_(game.Seed() + (Time::FrameCount() << 16)), favoured_(std::move(favoured)) {}

    void Play(double seconds) {
        for (int frames = RoundToInt(seconds / Playtest::kFrameSeconds); frames > 0; --frames) {
            if (Count(fingers_) < kMostFingers && Happens(kTouchesPerSecond)) StartTouch();
            if (Happens(kKeysPerSecond)) StartKey();
            if (Input::Get().KeyboardCaptured() && Happens(kTextsPerSecond)) {
                Input::Get().Post(TextEvent{random_.Pick(kTexts)});
            }
            Frame();
        }
        LetGo();
    }

private:
    struct HeldFinger {
        int id;
        Vec2 position, step;
        int framesLeft;
    };

    struct HeldKey {
        KeyCode key;
        int framesLeft;
    };

    bool Happens(float timesPerSecond) { return random_.Chance(timesPerSecond * Playtest::kFrameSeconds); }
    int HoldFrames(float chanceOfLong) { return random_.Int(2, random_.Chance(chanceOfLong) ? kLongestHold : 6); }
    Vec2 PointIn(const Rect& box) { return box.position + box.size * Vec2{random_.Value(), random_.Value()}; }

    bool Favoured(const Object& object) const {
        return std::ranges::any_of(favoured_, [&](const std::string& name) { return Named(object, name); });
    }

    /// Mostly on a control that is not covered, so that a small button is tried as often as a large one; a tap goes
    /// as often to a favoured control, when one shows, as to all the others.
    Vec2 PickPoint(bool taps) {
        Ui::UpdateLayouts();
        std::vector<Vec2> points{PointIn({{}, ScreenSize()})}, favoured;
        for (const GraphicStack::Shown& shown : UiSystem::Get().stack.AllShown()) {
            Object& object = shown.graphic->Owner();
            const Ref<Object> pressed = PressReceiver(object);
            if (!shown.touchable || (!pressed && !DragReceiver(object))) continue;
            const Vec2 point = PointIn(shown.box);
            if (Ui::ObjectAt(point).Pointer() != &object) continue;
            (taps && pressed && Favoured(*pressed) ? favoured : points).push_back(point);
        }
        return random_.Pick(!favoured.empty() && random_.Chance(kFavouredTaps) ? favoured : points);
    }

    void StartTouch() {
        const bool drags = random_.Chance(0.25f);
        const Vec2 step = drags ? random_.InUnitCircle() * kFastestDrag : Vec2();
        const int id = !fingers_.empty() && fingers_.front().id == 1 ? 2 : 1;
        fingers_.push_back({id, PickPoint(!drags), step, HoldFrames(drags ? 0.7f : 0.1f)});
        Input::Get().Post(FingerEvent{id, FingerPhase::Down, fingers_.back().position});
    }

    void StartKey() {
        const bool editing = Input::Get().KeyboardCaptured();
        const KeyCode key = editing ? FindKey(random_.Pick(kEditingKeys)).value() : random_.Pick(boundKeys_);
        keys_.push_back({key, HoldFrames(0.5f)});
        Input::Get().Post(KeyEvent{key, true});
    }

    void Frame() {
        game_.Frame();
        if (game_.GetEngine().QuitRequested()) return Reboot();
        for (HeldFinger& finger : fingers_) {
            finger.position = glm::clamp(finger.position + finger.step, Vec2(0), ScreenSize() - 1.0f);
            const FingerPhase phase = --finger.framesLeft > 0 ? FingerPhase::Move : FingerPhase::Up;
            Input::Get().Post(FingerEvent{finger.id, phase, finger.position});
        }
        for (HeldKey& key : keys_) {
            if (--key.framesLeft <= 0) Input::Get().Post(KeyEvent{key.key, false});
        }
        std::erase_if(fingers_, [](const HeldFinger& finger) { return finger.framesLeft <= 0; });
        std::erase_if(keys_, [](const HeldKey& key) { return key.framesLeft <= 0; });
    }

    void Reboot() {
        fingers_.clear();
        keys_.clear();
        game_.Restart();
        game_.Start();
    }

    /// Leaves nothing held for the rest of the script.
    void LetGo() {
        for (HeldFinger& finger : fingers_) finger.framesLeft = 0;
        for (HeldKey& key : keys_) key.framesLeft = 0;
        do {
            Frame();
        } while (Input::Get().HasQueuedEvents());
        Frame();
    }

    Playtest& game_;
    Random random_;
    const std::vector<KeyCode> boundKeys_ = BoundKeys();
    const std::vector<std::string> favoured_;
    std::vector<HeldFinger> fingers_;
    std::vector<HeldKey> keys_;
};

}  // namespace

PLAYTEST_COMMAND(monkey) {
    const double seconds = line.Number();
    std::vector<std::string> favoured;
    while (!line.AtEnd()) favoured.push_back(line.Word());
    Monkey(game, std::move(favoured)).Play(seconds);
}

}  // namespace marvek
