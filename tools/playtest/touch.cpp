/*
 * Plays a user's fingers and typing through posted input events, for script commands and C++
 * callers alike. A finger goes down only where a touch would really reach the object. No table of
 * fingers is kept: the id follows from the object, and the input system is asked where that finger
 * is. Posted events take effect in a frame, so most helpers run one after posting; PutFingerOn and
 * LiftFinger leave that to the caller.
 */
#include "playtest/touch.h"

#include "engine/core/text.h"
#include "engine/device/display.h"
#include "engine/input/input.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui.h"
#include "playtest/command.h"

namespace marvek {
namespace {

/// Long enough for a physics step to see the finger down.
constexpr double kTapSeconds = 0.05;
constexpr int kDragFrames = 12;

// The same object gives the same id each time, which lets Release find the finger that Press put
// down. Serial 7 gives 107; the remainder keeps the sum within an int.
int FingerFor(const Object& object) {
    constexpr int kFirst = 100, kCount = 1'000'000'000;
    return kFirst + static_cast<int>(object.Serial() % kCount);
}

/// Empty when the finger is not down.
std::optional<Vec2> WhereIs(int id) {
    for (const Finger& finger : Input::Get().Fingers()) {
        if (finger.id == id && finger.phase != FingerPhase::Up) return finger.position;
    }
    return {};
}

void Report(Playtest& game, int id, FingerPhase phase, const Vec2& position) {
    Input::Get().Post(FingerEvent{id, phase, position});
    game.Frame();
}

/// A part that takes no touch itself, such as the label of a button, is reached through the control that it is in.
bool Reaches(Object& touched, const Object& object) {
    if (touched.IsWithin(object)) return true;
    const Ref<Object> control = PressReceiver(touched);
    const auto takesTouch = [](const Ref<Graphic>& graphic) { return graphic->touchable; };
    // The label counts as reached only if no graphic in it is touchable. One that is should have
    // been hit itself, so something else lies over it.
    return control && object.IsWithin(*control) && std::ranges::none_of(object.GetAllInChildren<Graphic>(), takesTouch);
}

}  // namespace

Vec2 TouchPoint(Object& object) {
    const auto failure = [&](std::string_view why) {
        return PlaytestFailure(fmt::format("{} {}", object.Path(), why));
    };
    if (!object.Active()) throw failure("is hidden");
    const Ref<UiRect> rect = object.Get<UiRect>();
    if (!rect) throw failure("is not on a canvas");
    // Brings the rectangles up to date before the centre is taken from one.
    Ui::UpdateLayouts();
    const Vec2 point = rect->ScreenRect().Center();
    if (!Rect{{}, ScreenSize()}.Contains(point)) throw failure("is off screen");
    const Ref<Object> touched = Ui::ObjectAt(point);
    // A touch that lands on a parent which does not stand in for the object has passed through it,
    // so nothing covers it. This must be tested before the message about covering.
    if (!touched || (object.IsWithin(*touched) && !Reaches(*touched, object)))
        throw failure("is hidden or takes no touch");
    if (!Reaches(*touched, object)) throw failure("is covered by " + touched->Path());
    return point;
}

int PutFingerOn(Object& object) {
    const int id = FingerFor(object);
    if (WhereIs(id)) throw PlaytestFailure(object.Path() + " is pressed already");
    // TouchPoint throws before anything is posted, so a failed press leaves no finger down.
    Input::Get().Post(FingerEvent{id, FingerPhase::Down, TouchPoint(object)});
    return id;
}

void LiftFinger(int finger) {
    // A finger that is already up is left alone, so lifting twice does no harm.
    if (const std::optional<Vec2> position = WhereIs(finger)) {
        Input::Get().Post(FingerEvent{finger, FingerPhase::Up, *position});
    }
}

void Press(Playtest& game, Object& object) {
    PutFingerOn(object);
    game.Frame();
}

void Release(Playtest& game, const Object& object) {
    if (!WhereIs(FingerFor(object))) throw PlaytestFailure(object.Path() + " is not pressed");
    LiftFinger(FingerFor(object));
    game.Frame();
}

// The object may be gone once it has been pressed, so these two keep only its finger.

void Tap(Playtest& game, Object& object) {
    const int id = FingerFor(object);
    Press(game, object);
    const Vec2 position = WhereIs(id).value();
    // At 60 frames a second, 0.05 s is 3 frames with the finger down.
    game.Wait(kTapSeconds);
    Report(game, id, FingerPhase::Up, position);
}

void Drag(Playtest& game, Object& object, const Vec2& distance) {
    const int id = FingerFor(object);
    // A finger that was down before the drag stays down after it, so several drags can follow one
    // press.
    const bool held = WhereIs(id).has_value();
    if (!held) Press(game, object);
    const Vec2 from = WhereIs(id).value();
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        // Measured from the start, not from the last position, so rounding does not add up: frame
        // 3 of 12 is a quarter of the way, and frame 12 the full distance.
        Report(game, id, FingerPhase::Move, from + distance * (static_cast<float>(frame) / kDragFrames));
    }
    if (!held) Report(game, id, FingerPhase::Up, from + distance);
}

void TypeText(Playtest& game, std::string_view text) {
    if (!Input::Get().KeyboardCaptured()) throw PlaytestFailure("no text field has the focus");
    const std::vector<std::string> lines = Split(text, '\n');
    for (const std::string& line : lines) {
        Input::Get().Post(TextEvent{line});
        game.Frame();
        // Compares addresses, not texts, since an earlier line may read the same as the last.
        // Return goes only between lines.
        if (&line == &lines.back()) break;
        // Down and up get a frame each, so the game sees the key held before it is released.
        for (const bool down : {true, false}) {
            Input::Get().PostKey("Return", down);
            game.Frame();
        }
    }
}

PLAYTEST_COMMAND(tap) {
    Tap(game, line.NamedObject());
}

PLAYTEST_COMMAND(press) {
    Press(game, line.NamedObject());
}

PLAYTEST_COMMAND(release) {
    Release(game, line.NamedObject());
}

PLAYTEST_COMMAND(drag) {
    Object& object = line.NamedObject();
    const float x = line.Literal().AsFloat();
    Drag(game, object, {x, line.Literal().AsFloat()});
}

PLAYTEST_COMMAND(type) {
    TypeText(game, line.Literal().AsString());
}

}  // namespace marvek
