#pragma once

#include <span>

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace marvek {

struct Finger;

/// The objects that get the presses and the drags of a finger that comes down on `touched`; empty for none.
Ref<Object> PressReceiver(Ref<Object> touched);
Ref<Object> DragReceiver(Ref<Object> touched);

/// Turns fingers into calls of `PressListener` and `DragListener`, each finger on its own.
class PointerRouter {
public:
    void Route(std::span<const Finger> fingers);
    bool Holds(int finger) const;

    /// Its presses end even if it is on again before the end of the frame.
    void NoteSwitchedOff(const Object& object);
    void EndLostPresses();
    void CancelAll();

private:
    /// The components of one object that follow a finger.
    struct Receiver {
        Ref<Object> object;
        std::vector<Ref<Component>> listeners;
        bool switchedOff = false;

        template <class Role>
        static Receiver On(Ref<Object> object);

        /// Also to those that have been switched off meanwhile.
        template <class Role>
        void Tell(std::string_view what, void (Role::*callback)(const PointerEvent&), const PointerEvent& event) const;

        bool Lost() const;
    };

    struct Touch {
        PointerEvent event;
        Vec2 draggedTo;
        Receiver press;
        Receiver drag;
        bool lifted = false;
    };

    void Begin(const Finger& finger);
    static void Move(Touch& touch, const Vec2& position);
    static void Lift(Touch& touch);
    static bool StartsDrag(const Touch& touch);
    static void EndPress(Touch& touch, bool cancelled);
    static void EndDrag(Touch& touch, bool cancelled);

    std::vector<Touch> touches_;
};

}  // namespace marvek
