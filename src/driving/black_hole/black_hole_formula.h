#pragma once

#include <optional>
#include <span>

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/scene/component.h"

/// How the black hole pulls, tints and widens the view, from the line between the car and the hole.
namespace marvek {

/// A stop of a gradient.
struct ColorPoint {
    float x = 0;  ///< where on the gradient, 0..1, rising from one stop to the next
    Color color;

    static void Describe(Description<ColorPoint>& type);
};

namespace black_hole {

inline constexpr float kPullReach = 1200;  ///< m, beyond which it bends no gravity
inline constexpr float kTintReach = 2000;  ///< m, beyond which the tint stands at its first stop
inline constexpr float kCoreRadius = 400;  ///< m, of the inner zone, where it grips the car by its damping
inline constexpr float kFarPull = 1.5e9f;  ///< N·m², of the pull outside the core: it falls off as 1/a²
inline constexpr float kGravity = 9.8f;    ///< m/s², far from it

/// 1 at the hole, 0 from `kPullReach` on.
float GravityProportion(float distance);

/// 1 at the hole, 0 from `kTintReach` on.
float ColorGravityProportion(float distance);

/// The colour between the two stops on either side of `at`: of the last such pair when the stops do not rise, and
/// none when no pair holds it (before the first stop, from the last on, or between stops at one place).
std::optional<Color> GradientColor(std::span<const ColorPoint> gradient, float at);

enum class Zone { Outside, Edge, Core };

/// Neither zone holds a car exactly on the core's edge.
Zone ZoneAt(float distance);

/// The force on the car, N, for the line `toHole` from it to the hole: D × 1.5e9 / a³ outside the core, D itself
/// inside it, and none on the edge.
Vec3 Pull(const Vec3& toHole);

/// Plain gravity far away, and toward the hole by `proportion` (0..1) as it nears.
Vec3 WorldGravity(const Vec3& toHole, float proportion);

/// The view opens by this much a second inside the core, to the widest that a camera takes. Degrees.
inline constexpr float kViewGrowth = 4;
inline constexpr float kNarrowestView = 1, kWidestView = 179;

float WidenedView(float fieldOfView, float seconds);

}  // namespace black_hole
}  // namespace marvek
