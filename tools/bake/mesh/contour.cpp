/*
 * Builds and reshapes flat outlines and cuts them into triangles. A closed outline does not repeat
 * its first point at the end; functions wrap round by index instead. Rectangle runs
 * counterclockwise, which SignedArea reports as positive, and Oriented, Inset and Triangulate use
 * that sign to cope with either direction.
 */
#include "bake/mesh/contour.h"

#include <numeric>

namespace marvek {
namespace {

// Twice the signed area of the triangle: positive if a, b, c turn left, zero if they lie on a
// line. (0,0), (1,0), (0,1) gives 1.
float Turning(const Vec2& a, const Vec2& b, const Vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

template <class Point>
std::vector<Point> Rounded(const std::vector<Point>& points, float reach, int steps, bool closed) {
    const std::size_t count = points.size();
    std::vector<Point> rounded;
    const auto add = [&rounded](const Point& point) {
        // Curves that meet in the middle of an edge would otherwise leave the same point twice.
        if (rounded.empty() || Distance(rounded.back(), point) > 1e-5f) rounded.push_back(point);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Point corner = points[i];
        if (!closed && (i == 0 || i + 1 == count)) {
            add(corner);
            continue;
        }
        // No curve reaches past the middle of an edge, so neighbours cannot overlap: with a reach
        // of 0.3, an edge of 1 gives up 0.3 at each end and an edge of 0.4 only 0.2.
        const auto towards = [&](const Point& other) { return corner + ClampLength((other - corner) / 2.0f, reach); };
        const Point from = towards(points[(i + count - 1) % count]), to = towards(points[(i + 1) % count]);
        for (int step = 0; step <= steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            // A quadratic Bézier curve with the corner as its control point. `steps` must be at
            // least 1.
            add(Lerp(Lerp(from, corner, t), Lerp(corner, to, t), t));
        }
    }
    if (closed && rounded.size() > 1 && Distance(rounded.front(), rounded.back()) < 1e-5f) rounded.pop_back();
    return rounded;
}

}  // namespace

Contour Rectangle(const Vec2& size) {
    const Vec2 half = size / 2.0f;
    return {{half.x, -half.y}, half, {-half.x, half.y}, -half};
}

Contour Ellipse(const Vec2& radii, int sides) {
    Contour contour = Arc(1, 0, 360, sides);
    // A full turn ends where it began, and a closed contour must not repeat that point.
    contour.pop_back();
    for (Vec2& point : contour) point *= radii;
    return contour;
}

Contour Arc(float radius, float fromDegrees, float toDegrees, int steps) {
    Contour contour;
    for (int i = 0; i <= steps; ++i) {
        const float angle = Lerp(fromDegrees, toDegrees, static_cast<float>(i) / steps) * kDegToRad;
        contour.push_back(Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return contour;
}

Contour Moved(Contour contour, const Vec2& offset) {
    for (Vec2& point : contour) point += offset;
    return contour;
}

float SignedArea(const Contour& contour) {
    float area = 0;
    // A fan from the first point. Parts outside a hollow outline count negative and cancel out;
    // fewer than three points give 0.
    for (std::size_t i = 2; i < contour.size(); ++i) area += Turning(contour[0], contour[i - 1], contour[i]) / 2;
    return area;
}

Contour Oriented(Contour contour) {
    if (SignedArea(contour) < 0) std::ranges::reverse(contour);
    return contour;
}

Contour Inset(const Contour& contour, float distance) {
    constexpr float kShortestMitre = 0.2f;  // keeps needle-sharp corners from shooting off
    const float inwards = Sign(SignedArea(contour)) * distance;
    const std::size_t count = contour.size();
    Contour inset;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 before = Normalized(contour[i] - contour[(i + count - 1) % count]);
        const Vec2 after = Normalized(contour[(i + 1) % count] - contour[i]);
        // Moves the corner so that both edges shift by `distance`. At a square corner the sum is
        // (1, 1) over 1, a step of `distance` along each axis; on a straight run it is (2, 0) over
        // 2.
        const Vec2 along = (before + after) / std::max(1 + Dot(before, after), kShortestMitre);
        inset.push_back(contour[i] + Vec2(-along.y, along.x) * inwards);
    }
    return inset;
}

Contour RoundCorners(const Contour& contour, float reach, int steps, bool closed) {
    return Rounded(contour, reach, steps, closed);
}

Path RoundCorners(const Path& path, float reach, int steps, bool closed) {
    return Rounded(path, reach, steps, closed);
}

Contour Subdivided(const Contour& contour, float longest, bool closed) {
    Contour fine;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        fine.push_back(contour[i]);
        if (!closed && i + 1 == contour.size()) break;
        const Vec2 next = contour[(i + 1) % contour.size()];
        // Rounds up so that no piece exceeds `longest`: an edge of 1 with 0.3 gives 4 pieces of
        // 0.25, hence 3 new points.
        const int pieces = CeilToInt(Distance(contour[i], next) / longest);
        for (int k = 1; k < pieces; ++k) fine.push_back(Lerp(contour[i], next, static_cast<float>(k) / pieces));
    }
    return fine;
}

// Clips ears: cuts off a corner whose triangle holds no other point, then repeats with the rest.
// The indices refer to `contour` as given, but triangles come out counterclockwise. A square gives
// (3, 0, 1) and (3, 1, 2).
std::vector<std::array<int, 3>> Triangulate(const Contour& contour) {
    std::vector<int> left(contour.size());
    std::iota(left.begin(), left.end(), 0);
    if (SignedArea(contour) < 0) std::ranges::reverse(left);

    const auto cornerAt = [&left](std::size_t i) {
        return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](const std::array<int, 3>& corner) {
        const Vec2 a = contour[corner[0]], b = contour[corner[1]], c = contour[corner[2]];
        return Turning(a, b, c) > 0 && std::ranges::none_of(left, [&](int other) {
                   const Vec2 p = contour[other];
                   // Compares places, not indices, so a point that the outline visits twice does
                   // not block its own ear.
                   if (p == a || p == b || p == c) return false;
                   return Turning(a, b, p) >= 0 && Turning(b, c, p) >= 0 && Turning(c, a, p) >= 0;
               });
    };

    std::vector<std::array<int, 3>> triangles;
    while (left.size() >= 3) {
        std::size_t ear = 0;
        while (ear < left.size() && !isEar(cornerAt(ear))) ++ear;
        if (ear == left.size()) break;  // what remains is a line
        triangles.push_back(cornerAt(ear));
        left.erase(left.begin() + ear);
    }
    return triangles;
}

Path AtDepth(const Contour& contour, float z) {
    Path path;
    for (const Vec2& point : contour) path.emplace_back(point, z);
    return path;
}

}  // namespace marvek
