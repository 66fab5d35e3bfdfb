/*
 * Builds, blends and reads back rotations as glm quaternions. Inputs that name a direction are
 * normalised first, and the degenerate cases are then found by comparing with the zero vector. A
 * quaternion and its negative are the same turn, so the blending and measuring functions have to
 * mind the sign. `RotateTowards` rests on `Angle` and `Slerp`, `LookRotation` falls back on
 * `FromToRotation`.
 */
#include "engine/core/rotation.h"

#include <glm/gtc/quaternion.hpp>

namespace marvek {
namespace {

float ToPositiveDegrees(double radians) {
    constexpr double kNoise = 1e-4;  // so that rounding never turns 0 into 359.9999
    const double degrees = radians * 180 / std::numbers::pi;
    // -90 becomes 270, while -0.00005 counts as rounding and becomes 0.
    return static_cast<float>(degrees < -kNoise ? degrees + 360 : std::max(degrees, 0.0));
}

}  // namespace

Quat Euler(float x, float y, float z) {
    return glm::angleAxis(y * kDegToRad, kUp) * glm::angleAxis(x * kDegToRad, kRight) *
           glm::angleAxis(z * kDegToRad, kForward);
}

Quat Euler(const Vec3& angles) {
    return Euler(angles.x, angles.y, angles.z);
}

// Reads the angles off the turned axes, in double precision. Pitch comes out within 90 degrees of
// level, so the angles may differ from those given to `Euler` and still mean the same rotation:
// (100, 0, 0) reads back as (80, 180, 180).
Vec3 EulerAngles(const Quat& rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 &right = axes[0], &up = axes[1], &forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = ToPositiveDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll are one turn: yaw takes all of it.
    if (level < 1e-5) return {pitch, ToPositiveDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, ToPositiveDegrees(std::atan2(forward.x, forward.z)), ToPositiveDegrees(std::atan2(right.y, up.y))};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 direction = Normalized(axis);
    return direction == Vec3() ? Quat() : glm::angleAxis(degrees * kDegToRad, direction);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Normalized(forward);
    const Vec3 x = Normalized(Cross(Normalized(up), z));
    // With `up` zero or parallel to `forward` there is no sideways axis to build on, so the
    // shortest turn from +z decides the roll.
    if (x == Vec3()) return FromToRotation(kForward, z);
    return Normalized(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    if (a == Vec3() || b == Vec3()) return {};
    const Vec3 halfway = Normalized(a + b);
    // Opposite directions have no halfway vector, and any half turn across `a` will do. The axis
    // comes from `kUp`, or from `kRight` when `a` is so steep that little of `kUp` would be left
    // after projection.
    if (halfway == Vec3()) return AngleAxis(180, ProjectOnPlane(std::abs(a.y) < 0.9f ? kUp : kRight, a));
    // A quaternion holds the cosine and sine of half the angle, which are the dot and cross
    // products with the halfway vector.
    return Normalized(Quat(Dot(a, halfway), Cross(a, halfway)));
}

Quat Normalized(const Quat& rotation) {
    const float length = glm::length(rotation);
    return length > 0 && std::isfinite(length) ? rotation / length : Quat();
}

Quat Lerp(const Quat& from, const Quat& to, float t) {
    t = Clamp01(t);
    // A negative dot product means that the two lie on opposite signs, and flipping one takes the
    // short way round.
    return Normalized(from * (1 - t) + to * (glm::dot(from, to) < 0 ? -t : t));
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    return Normalized(glm::slerp(from, to, Clamp01(t)));
}

float Angle(const Quat& a, const Quat& b) {
    const Quat turn = Inverse(a) * b;
    // The absolute value folds long turns into short ones: 350 degrees reads as 10. atan2 also
    // stays accurate for tiny angles, where an arc cosine would not.
    return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Quat RotateTowards(const Quat& current, const Quat& target, float maxDegrees) {
    const float angle = Angle(current, target);
    // Equal rotations take the first branch when `maxDegrees` is not negative, so there is no
    // division by zero. At 90 degrees apart with 30 allowed, `t` is a third.
    return angle <= maxDegrees ? target : Slerp(current, target, maxDegrees / angle);
}

}  // namespace marvek
