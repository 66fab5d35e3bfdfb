#pragma once

#include <span>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace marvek {

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  ///< from the other collider towards the own one
};

/// Two solid colliders that touch, as one of them sees it. Not to be kept beyond the callback.
struct Contact {
    Collider& own;
    Collider& other;
    Ref<Rigidbody> otherBody;  ///< empty when `other` is part of none

    /// Of the other against the own, at the contact and before the step resolved it, m/s.
    Vec3 relativeVelocity;

    /// One to four, the deepest first; none when the contact ends.
    std::span<const ContactPoint> points;
};

}  // namespace marvek
