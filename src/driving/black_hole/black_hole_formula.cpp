/*
 * Turns the line or the distance between car and hole into shares, colours, forces and gravity,
 * and keeps no state of its own. BlackHolePhysic passes the share from GravityProportion on to
 * WorldGravity and the one from ColorGravityProportion to GradientColor, while Pull picks its law
 * through ZoneAt.
 */
#include "driving/black_hole/black_hole_formula.h"

#include "engine/core/math.h"
#include "engine/scene/describe.h"

namespace marvek {

RECORD(ColorPoint) {
    FIELDS(x, color);
}

namespace black_hole {

float GravityProportion(float distance) {
    return Clamp01(1 - distance / kPullReach);
}

float ColorGravityProportion(float distance) {
    return Clamp01(1 - distance / kTintReach);
}

std::optional<Color> GradientColor(std::span<const ColorPoint> gradient, float at) {
    std::optional<Color> color;
    for (std::size_t j = 1; j < gradient.size(); ++j) {
        const ColorPoint& from = gradient[j - 1];
        const ColorPoint& to = gradient[j];
        if (from.x <= at && at < to.x) {
            const float share = Clamp01((at - from.x) / (to.x - from.x));
            color = Lerp(from.color, to.color, share);
        }
    }
    return color;
}

Zone ZoneAt(float distance) {
    if (distance > kCoreRadius) return Zone::Outside;
    return distance < kCoreRadius ? Zone::Core : Zone::Edge;
}

Vec3 Pull(const Vec3& toHole) {
    const float distance = Length(toHole);
    switch (ZoneAt(distance)) {
        case Zone::Outside:
            // Dividing by the cube leaves a strength of 1.5e9 / a² along the line: 1000 m away
            // that is 1500 N.
            return toHole * kFarPull / (distance * distance * distance);
        case Zone::Core:
            return toHole;
        case Zone::Edge:
            break;
    }
    return {};
}

Vec3 WorldGravity(const Vec3& toHole, float proportion) {
    const float p = Clamp01(proportion);
    // With p = 0 this is (0, -9.8, 0), and with p = 1 it is toHole itself, whose length is the
    // distance.
    return {toHole.x * p, (toHole.y + kGravity) * p - kGravity, toHole.z * p};
}

float WidenedView(float fieldOfView, float seconds) {
    return Clamp(fieldOfView + kViewGrowth * seconds, kNarrowestView, kWidestView);
}

}  // namespace black_hole
}  // namespace marvek
