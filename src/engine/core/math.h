#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

/// Scalar maths. Angles are in degrees unless a name says otherwise.
namespace marvek {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// NaN stays NaN, and crossed limits are no error (unlike std::clamp).
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : (value > high ? high : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

constexpr float Square(float value) {
    return value * value;
}

/// -1, 0 or 1.
constexpr float Sign(float value) {
    return static_cast<float>((value > 0) - (value < 0));
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// Like every Lerp of the engine, this one clamps `t` to 0..1.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// How far `value` lies from `from` towards `to`, 0..1; 0 when the two are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// Eases 0..1 in and out.
constexpr float SmoothStep(float t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}

inline float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

/// Wraps into 0..length, also from below zero.
inline float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

/// Runs from 0 to `length` and back as `value` grows.
inline float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2 * length) - length);
}

/// The same angle read as -180..180.
inline float SignedAngle(float degrees) {
    const float wrapped = Repeat(degrees, 360);
    return wrapped > 180 ? wrapped - 360 : wrapped;
}

/// Interpolates the short way round.
inline float LerpAngle(float from, float to, float t) {
    return from + SignedAngle(to - from) * Clamp01(t);
}

/// Follows `target` like a critically damped spring that takes about `smoothTime` s. `velocity` is its state.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// Rounds half to even.
inline float Round(float value) {
    return std::nearbyint(value);
}

/// Drops the fraction. This and the three below saturate, and give 0 for NaN.
constexpr int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    return value != value ? 0 : static_cast<int>(Clamp(value, Limits::min(), Limits::max()));
}

/// Rounds half to even.
inline int RoundToInt(double value) {
    return TruncateToInt(std::nearbyint(value));
}

inline int FloorToInt(double value) {
    return TruncateToInt(std::floor(value));
}

inline int CeilToInt(double value) {
    return TruncateToInt(std::ceil(value));
}

}  // namespace marvek
