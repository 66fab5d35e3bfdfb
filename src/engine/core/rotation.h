#pragma once

#include <glm/ext/quaternion_float.hpp>

#include "engine/core/vector.h"

/// Rotations, in degrees. Positive yaw turns right; positive pitch puts the nose down.
namespace marvek {

/// Starts as no rotation. `q * v` turns a vector; `a * b` applies b, then a.
using Quat = glm::quat;

/// Turns about z, then x, then y.
Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& angles);

/// The angles that `Euler` takes, each 0..360.
Vec3 EulerAngles(const Quat& rotation);

/// No rotation when the axis is zero.
Quat AngleAxis(float degrees, const Vec3& axis);

/// Points +z along `forward` with +y as near `up` as it can be. No rotation when `forward` is zero.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

/// The shortest turn from one direction to another. No rotation when either is zero.
Quat FromToRotation(const Vec3& from, const Vec3& to);

inline Quat Inverse(const Quat& rotation) {
    return {rotation.w, -rotation.x, -rotation.y, -rotation.z};
}

/// No rotation when `rotation` is zero or not finite.
Quat Normalized(const Quat& rotation);

/// Normalised straight interpolation, the short way round.
Quat Lerp(const Quat& from, const Quat& to, float t);

/// Interpolation at an even angular speed, the short way round.
Quat Slerp(const Quat& from, const Quat& to, float t);

/// How far one must turn to become the other, 0..180.
float Angle(const Quat& a, const Quat& b);

Quat RotateTowards(const Quat& current, const Quat& target, float maxDegrees);

/// Where `point` ends up when it is turned about `pivot`.
inline Vec3 RotateAround(const Vec3& point, const Vec3& pivot, const Quat& turn) {
    return pivot + turn * (point - pivot);
}

/// A place and a heading.
struct Pose {
    Vec3 position;
    Quat rotation;
};

}  // namespace marvek
