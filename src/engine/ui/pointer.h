#pragma once

#include "engine/scene/object.h"

/// A finger that comes down on a graphic belongs, until it lifts, to the nearest object at or above that graphic that
/// has a `PressListener`, and to the nearest that has a `DragListener`. Any component may play these roles.
namespace marvek {

struct PointerEvent {
    int finger = 0;
    Vec2 position;       ///< pixels, y up
    Vec2 delta;          ///< since the last drag event, or since the finger came down
    Vec2 pressPosition;  ///< where it came down
    bool dragging = false;

    /// The press ended without the finger lifting: the element was switched off, or a drag above it took over.
    bool cancelled = false;
};

class PressListener {
public:
    virtual void OnPointerDown(const PointerEvent&) {}

    /// Follows every `OnPointerDown`, wherever the finger is by then, even when the listener has been switched off.
    virtual void OnPointerUp(const PointerEvent&) {}

    /// After `OnPointerUp`, when the finger lifted over the element and dragged nothing.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PressListener() = default;
};

class DragListener {
public:
    /// In canvas units: far enough that a tap with an unsteady finger is no drag.
    static constexpr float kUsualDragThreshold = 8;

    /// How far the finger must go before dragging begins.
    virtual float DragThreshold() const { return kUsualDragThreshold; }

    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnDragEnd(const PointerEvent&) {}

protected:
    ~DragListener() = default;
};

}  // namespace marvek
