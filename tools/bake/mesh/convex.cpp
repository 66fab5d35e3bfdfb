/*
 * Builds and reshapes convex contours, and picks the points that a line can't do without. Wrapped
 * is the base: Trimmed and Grown pass it their raw points, and Shrunk is a chain of Trimmed calls.
 * Shrunk and Grown call Oriented first, because Outwards takes the right of a side's direction as
 * the outside, which holds only when the area is positive.
 */
#include "bake/mesh/convex.h"

namespace marvek {
namespace {

Vec2 Outwards(const Vec2& from, const Vec2& to) {
    return Normalized(Vec2(to.y - from.y, from.x - to.x));
}

// Expects `first` to be in `kept` already. Splits at the point furthest from the straight line,
// and does the earlier half first so that the indices rise.
void AddTellingPoints(const Path& path, std::size_t first, std::size_t last, float tolerance,
                      std::vector<std::size_t>& kept) {
    const Vec3 along = Normalized(path[last] - path[first]);
    std::size_t furthest = first;
    float most = tolerance;
    for (std::size_t i = first + 1; i < last; ++i) {
        const float off = Length(ProjectOnPlane(path[i] - path[first], along));
        if (off <= most) continue;
        most = off;
        furthest = i;
    }
    if (furthest == first) return kept.push_back(last);
    AddTellingPoints(path, first, furthest, tolerance, kept);
    AddTellingPoints(path, furthest, last, tolerance, kept);
}

}  // namespace

Contour Wrapped(Contour points) {
    constexpr float kLeastArea = 1e-6f;  // m²; a point that adds less is left out
    if (points.size() < 3) return {};
    std::ranges::sort(points, {}, [](const Vec2& point) { return std::pair(point.x, point.y); });
    Contour hull;
    // The first pass runs along the bottom from left to right, the second back along the top.
    for (int half = 0; half < 2; ++half) {
        const std::size_t start = hull.size();
        for (const Vec2& point : points) {
            // Each pass pops only its own points. For (0, 0), (1, 0), (2, 0) the area is 0, so the
            // middle one goes.
            while (hull.size() >= start + 2 && SignedArea({hull.end()[-2], hull.back(), point}) < kLeastArea) {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        // The next pass begins with this same point, or the contour closes on it.
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

Contour Trimmed(const Contour& convex, const Vec2& point, const Vec2& outwards) {
    Contour kept;
    for (std::size_t i = 0; i < convex.size(); ++i) {
        const Vec2 a = convex[i], b = convex[(i + 1) % convex.size()];
        const float from = Dot(a - point, outwards), to = Dot(b - point, outwards);
        if (from <= 0) kept.push_back(a);
        // With `from` = -1 and `to` = 3 the cut lies at -1 / -4 = 0.25 of the side. A corner on
        // the line makes the product 0, so it is not added twice.
        if (from * to < 0) kept.push_back(Lerp(a, b, from / (from - to)));
    }
    return Wrapped(kept);
}

Contour Shrunk(const Contour& convex, float distance) {
    const Contour sides = Oriented(convex);
    Contour shrunk = sides;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const Vec2 outwards = Outwards(sides[i], sides[(i + 1) % sides.size()]);
        // Cuts by the sides of the original, so a side that has already vanished still counts.
        // Once nothing is left, it stays empty.
        shrunk = Trimmed(shrunk, sides[i] - outwards * distance, outwards);
    }
    return shrunk;
}

Contour Grown(const Contour& convex, float distance, float stepDegrees) {
    const Contour corners = Oriented(convex);
    const std::size_t count = corners.size();
    Contour grown;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 before = Outwards(corners[(i + count - 1) % count], corners[i]);
        const float start = std::atan2(before.y, before.x) * kRadToDeg;
        const float turn = Angle(before, Outwards(corners[i], corners[(i + 1) % count]));
        // A turn of 90 degrees at 25 a step gives 4 steps and 5 points. A turn of 10 gives 0, and
        // then the middle of a two-step arc serves as the one point.
        const int steps = RoundToInt(turn / stepDegrees);
        const Contour arc =
            steps > 0 ? Arc(distance, start, start + turn, steps) : Contour{Arc(distance, start, start + turn, 2)[1]};
        for (const Vec2& offset : arc) grown.push_back(corners[i] + offset);
    }
    return Wrapped(grown);
}

std::vector<std::size_t> TellingPoints(const Path& path, float tolerance) {
    if (path.empty()) return {};
    std::vector<std::size_t> kept{0};
    if (path.size() > 1) AddTellingPoints(path, 0, path.size() - 1, tolerance, kept);
    return kept;
}

}  // namespace marvek
