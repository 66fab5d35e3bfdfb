#pragma once

#include <array>

#include "engine/physics/contact.h"

namespace marvek::physics {

/// News of two colliders for the components on both sides.
struct Report {
    enum Phase { kBegin, kStay, kEnd };

    /// A destroyed collider keeps its memory until the frame ends, and no report waits that long.
    struct Side {
        Collider* collider;
        Ref<Rigidbody> body;
    };

    Phase phase;
    bool trigger;
    std::array<Side, 2> sides;

    // As the first side sees them
    Vec3 relativeVelocity;
    std::array<ContactPoint, 4> points;
    int pointCount = 0;
};

/// Makes the contact and trigger callbacks, one after the other whatever they do to the scene.
class Reports {
public:
    void Add(const Report& report) { queue_.push_back(report); }

    /// From within a callback this does nothing: the new reports follow those that are already waiting.
    void Deliver();

private:
    std::vector<Report> queue_;
    bool delivering_ = false;
};

}  // namespace marvek::physics
