/*
 * Turns a touch on the shifter's pattern into a gear, and a gear or a touch into the knob's place;
 * one table of places serves both directions.
 */
#include "vehicle/controls/gear_gate.h"

#include "engine/core/checked.h"

namespace marvek {
namespace {

/// Reverse, neutral, first to fifth.
constexpr Vec2 kPlaces[] = {{1, -1}, {0, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}, {1, 1}};

/// Whether `share` lies in the low (-1), middle (0) or high (1) third.
bool InThird(float share, float third) {
    // Both bounds are exclusive, so 0.33 itself lies in no third.
    constexpr float kLow = 0.33f, kHigh = 0.66f;
    if (third == 0) return share > kLow && share < kHigh;
    return third < 0 ? share < kLow : share > kHigh;
}

}  // namespace

// For (0.9, 0.1), x is high and y low, which matches {1, -1}: gear 0, reverse.
std::optional<int> GearAt(const Vec2& point) {
    for (int gear = 0; gear < Count(kPlaces); ++gear) {
        if (InThird(point.x, kPlaces[gear].x) && InThird(point.y, kPlaces[gear].y)) return gear;
    }
    return {};
}

Vec2 KnobAtRest(int gear) {
    return HasIndex(kPlaces, gear) ? kPlaces[gear] : Vec2();
}

Vec2 KnobUnderFinger(const Vec2& point) {
    // A y of 0.75 becomes 0.5, half way up the slot.
    const float along = Clamp((point.y - 0.5f) * 2, -1, 1);
    if (point.x < 0.25f) return {-1, along};
    if (point.x > 0.35f && point.x < 0.55f) return {0, along};
    if (point.x > 0.65f) return {1, along};
    return {point.x, 0};
}

}  // namespace marvek
