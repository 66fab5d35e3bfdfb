/*
 * Follows each finger from the moment it comes down on a graphic until it lifts, and turns its
 * positions into calls on two receivers, one for the press and one for the drag. A `Touch` keeps
 * both as they were found at the start, so the calls go to the same components wherever the finger
 * moves. `Route` steps a touch through `Begin`, `Move` and `Lift`. The calls may run code that
 * switches objects off, so receivers are checked for loss again and again on the way.
 */
#include "engine/ui/pointer_router.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"

namespace marvek {
namespace {

template <class Role>
std::vector<Ref<Component>> RunningWithRole(const Object& object) {
    std::vector<Ref<Component>> found;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (component.Running() && dynamic_cast<Role*>(&component)) found.emplace_back(component);
    }
    return found;
}

/// The search ends at a canvas, so that an open list does not scroll the page that it belongs to.
template <class Role>
Ref<Object> NearestWithRole(Ref<Object> object) {
    for (; object; object = object->Parent()) {
        if (!RunningWithRole<Role>(*object).empty()) return object;
        // Tested after the role, so a canvas that has a listener itself can still be the receiver.
        if (object->Get<Canvas>()) break;
    }
    return {};
}

}  // namespace

Ref<Object> PressReceiver(Ref<Object> touched) {
    return NearestWithRole<PressListener>(touched);
}

Ref<Object> DragReceiver(Ref<Object> touched) {
    return NearestWithRole<DragListener>(touched);
}

template <class Role>
PointerRouter::Receiver PointerRouter::Receiver::On(Ref<Object> object) {
    return object ? Receiver{object, RunningWithRole<Role>(*object)} : Receiver();
}

template <class Role>
void PointerRouter::Receiver::Tell(std::string_view what, void (Role::*callback)(const PointerEvent&),
                                   const PointerEvent& event) const {
    for (const Ref<Component>& listener : listeners) {
        if (listener) listener->Guard(what, [&] { (dynamic_cast<Role&>(*listener).*callback)(event); });
    }
}

// An empty receiver counts as lost too, because `none_of` is true for an empty list. Ending it
// once more does no harm, as there is nobody to tell.
bool PointerRouter::Receiver::Lost() const {
    return switchedOff || std::ranges::none_of(listeners, [](const auto& one) { return one && one->Running(); });
}

void PointerRouter::Route(std::span<const Finger> fingers) {
    // Lifted touches stay until the next call, so `Holds` is still true for the rest of the frame
    // in which the finger lifted.
    std::erase_if(touches_, [](const Touch& touch) { return touch.lifted; });
    for (const Finger& finger : fingers) {
        // Repeated for each finger, since the calls made for the one before may have switched off
        // what another holds.
        EndLostPresses();
        const auto touch = std::ranges::find(touches_, finger.id, [](const Touch& one) { return one.event.finger; });
        if (finger.phase == FingerPhase::Down) {
            Begin(finger);
        } else if (touch != touches_.end()) {
            // Done for the lifting finger as well, so that the last stretch reaches the drag
            // before it ends.
            Move(*touch, finger.position);
            if (finger.phase == FingerPhase::Up) Lift(*touch);
        }
    }
}

bool PointerRouter::Holds(int finger) const {
    return std::ranges::any_of(touches_, [finger](const Touch& touch) { return touch.event.finger == finger; });
}

void PointerRouter::NoteSwitchedOff(const Object& object) {
    // Only sets a mark, as `UiRect::OnDisable` calls this in the middle of switching off; the
    // listeners hear of it at the next `EndLostPresses`.
    for (Touch& touch : touches_) {
        for (Receiver* receiver : {&touch.press, &touch.drag}) {
            receiver->switchedOff |= receiver->object.Pointer() == &object;
        }
    }
}

void PointerRouter::EndLostPresses() {
    for (Touch& touch : touches_) {
        if (touch.press.Lost()) EndPress(touch, /*cancelled=*/true);
        if (touch.drag.Lost()) EndDrag(touch, /*cancelled=*/true);
    }
}

void PointerRouter::CancelAll() {
    for (Touch& touch : std::exchange(touches_, {})) {
        EndPress(touch, /*cancelled=*/true);
        EndDrag(touch, /*cancelled=*/true);
    }
}

void PointerRouter::Begin(const Finger& finger) {
    const Ref<Object> touched = Ui::ObjectAt(finger.position);
    // Comes before the check of `touched`, so a tap on empty space takes the selection away too.
    if (PressReceiver(touched) != Ui::Selected()) Ui::Select({});
    if (!touched) return;
    Touch& touch = touches_.emplace_back();
    touch.event = {.finger = finger.id, .position = finger.position, .pressPosition = finger.position};
    touch.draggedTo = finger.position;
    touch.press = Receiver::On<PressListener>(PressReceiver(touched));
    touch.drag = Receiver::On<DragListener>(DragReceiver(touched));
    touch.press.Tell("OnPointerDown", &PressListener::OnPointerDown, touch.event);
}

void PointerRouter::Move(Touch& touch, const Vec2& position) {
    PointerEvent& event = touch.event;
    event.position = position;
    // `draggedTo` stands still until a drag begins, so up to then this is the whole way from the
    // press. At a scale factor of 1 and a threshold of 8, moves to 5 and then 9 units away begin
    // the drag on the second, and its first `OnDrag` gets all 9.
    event.delta = position - touch.draggedTo;
    // The check for loss also ensures that `StartsDrag` has an object to work with.
    if (event.delta == Vec2() || touch.drag.Lost()) return;
    if (!event.dragging) {
        if (!StartsDrag(touch)) return;
        event.dragging = true;
        // An object that has both roles keeps its press while it drags, and gets an `OnPointerUp`
        // that is not cancelled.
        if (touch.press.object != touch.drag.object) EndPress(touch, /*cancelled=*/true);
        touch.drag.Tell("OnDragBegin", &DragListener::OnDragBegin, event);
    }
    touch.draggedTo = position;
    touch.drag.Tell("OnDrag", &DragListener::OnDrag, event);
}

void PointerRouter::Lift(Touch& touch) {
    touch.lifted = true;
    // A copy, because `EndPress` empties the original before the click is sent.
    const Receiver press = touch.press;
    // Decided before the listeners hear of the lift, since they may move or hide what is under the
    // finger.
    const bool clicks = !touch.event.dragging && PressReceiver(Ui::ObjectAt(touch.event.position)) == press.object;
    EndPress(touch, /*cancelled=*/false);
    EndDrag(touch, /*cancelled=*/false);
    if (clicks && !press.Lost()) press.Tell("OnPointerClick", &PressListener::OnPointerClick, touch.event);
}

bool PointerRouter::StartsDrag(const Touch& touch) {
    const Ref<Canvas> canvas = RootCanvasOf(*touch.drag.object);
    // Turns pixels into canvas units: 24 pixels at a scale factor of 3 just reach the usual
    // threshold of 8.
    const float travel = Length(touch.event.delta) / (canvas ? canvas->ScaleFactor() : 1);
    return std::ranges::any_of(touch.drag.listeners, [travel](const Ref<Component>& listener) {
        return listener && travel >= listener.As<DragListener>()->DragThreshold();
    });
}

void PointerRouter::EndPress(Touch& touch, bool cancelled) {
    PointerEvent event = touch.event;
    event.cancelled = cancelled;
    // Emptied before the listeners are told, so that none hears of the same ending twice.
    std::exchange(touch.press, {}).Tell("OnPointerUp", &PressListener::OnPointerUp, event);
}

void PointerRouter::EndDrag(Touch& touch, bool cancelled) {
    PointerEvent event = touch.event;
    event.cancelled = cancelled;
    const Receiver drag = std::exchange(touch.drag, {});
    if (event.dragging) drag.Tell("OnDragEnd", &DragListener::OnDragEnd, event);
}

}  // namespace marvek
