/*
 * Names the glm float vectors for the engine and adds small free functions over them, nearly all
 * templates on the dimension. They build on one another: lengths come from Dot, and the functions
 * that need a direction go through Normalized and so share its cut-off for tiny vectors.
 */
#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/math.h"

/// Space: x right, y up, z forward, and Cross(right, up) is forward. Vectors start as zero.
namespace marvek {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

template <int N>
using Vec = glm::vec<N, float>;

template <int N>
float Dot(const Vec<N>& a, const Vec<N>& b) {
    return glm::dot(a, b);
}

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return glm::cross(a, b);
}

template <int N>
float LengthSquared(const Vec<N>& v) {
    return Dot(v, v);
}

template <int N>
float Length(const Vec<N>& v) {
    return std::sqrt(LengthSquared(v));
}

template <int N>
float Distance(const Vec<N>& a, const Vec<N>& b) {
    return Length(a - b);
}

/// The zero vector when `v` is too short to have a direction.
template <int N>
Vec<N> Normalized(const Vec<N>& v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vec<N>(0);
}

template <int N>
Vec<N> Lerp(const Vec<N>& from, const Vec<N>& to, float t) {
    return from + (to - from) * Clamp01(t);
}

template <int N>
Vec<N> ClampLength(const Vec<N>& v, float maxLength) {
    // Comparing squares spares the root for a vector that is short enough. (3, 4) with a limit of
    // 1 has 25 > 1 and becomes (0.6, 0.8).
    return LengthSquared(v) > Square(maxLength) ? Normalized(v) * maxLength : v;
}

template <int N>
Vec<N> MoveTowards(const Vec<N>& current, const Vec<N>& target, float maxStep) {
    // The distance is tested first, so the last step lands exactly on the target: from 0 to 10 by
    // 4 gives 4, 8, 10.
    return Distance(current, target) <= maxStep ? target : current + Normalized(target - current) * maxStep;
}

/// The angle between two directions, 0..180; 0 when either is zero.
template <int N>
float Angle(const Vec<N>& a, const Vec<N>& b) {
    const float lengths = Length(a) * Length(b);
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
    return lengths > 0 ? std::acos(Clamp(Dot(a, b) / lengths, -1, 1)) * kRadToDeg : 0;
}

template <int N>
bool IsFinite(const Vec<N>& v) {
    for (int i = 0; i < N; ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

inline Vec3 ProjectOnPlane(const Vec3& v, const Vec3& unitNormal) {
    // Right only for a normal of length 1: (1, 2, 0) on the plane of (0, 1, 0) gives (1, 0, 0).
    return v - unitNormal * Dot(v, unitNormal);
}

}  // namespace marvek
