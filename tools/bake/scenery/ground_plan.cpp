/*
 * Turns roads, yards and natural relief into one grid of heights, and answers questions about it.
 * The constructor asks NearestPaving how far each grid corner is from a road or yard and blends
 * between the two heights. HeightAt, SlopeAt and Terrain read the corners through Corner, so
 * changes made by Reshape show in all three. NearestPaving goes by the routes and yards
 * themselves.
 */
#include "bake/scenery/ground_plan.h"

#include "bake/scenery/noise_tile.h"
#include "engine/core/checked.h"

namespace marvek {
namespace {

// Every triangle that reaches under a road must be level with it, so the level land is about a cell wide, m.
constexpr float kLevelWidth = GroundPlan::kCell * 1.1f;
constexpr float kSlopeWidth = 55;

/// How far from `a` towards `b` the point of that side nearest to `place` lies, 0..1.
float NearestShare(const Vec2& place, const Vec2& a, const Vec2& b) {
    // The two ends must differ, as the squared length is the divisor. Clamping keeps the point on
    // the side: a place beyond b gives 1.
    return Clamp01(Dot(place - a, b - a) / LengthSquared(b - a));
}

/// Negative inside.
float DistanceToOutline(const Vec2& place, const Contour& outline) {
    float distance = kInfinity;
    bool inside = false;
    Vec2 a = outline.back();
    for (const Vec2& b : outline) {
        distance = std::min(distance, Distance(place, Lerp(a, b, NearestShare(place, a, b))));
        // Counts the sides that a ray towards +x crosses; an odd number means inside. The first
        // test also makes sure that a.y and b.y differ before InverseLerp divides by their
        // difference.
        if ((a.y > place.y) != (b.y > place.y) && place.x < Lerp(a.x, b.x, InverseLerp(a.y, b.y, place.y))) {
            inside = !inside;
        }
        a = b;
    }
    return inside ? -distance : distance;
}

}  // namespace

float PathLength(const Path& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

Pose PoseAlong(const Path& path, float along) {
    std::size_t next = 1;
    // Stops at the last segment at the latest, so a distance beyond the end runs on in a straight
    // line. The path needs two points.
    for (; next + 1 < path.size() && along > Distance(path[next - 1], path[next]); ++next) {
        along -= Distance(path[next - 1], path[next]);
    }
    const Vec3 side = path[next] - path[next - 1];
    return {path[next - 1] + Normalized(side) * along, LookRotation(side)};
}

Path SmoothPath(const Path& points, float step) {
    constexpr int kStepsInBend = 24;
    const Path rounded = RoundCorners(points, kInfinity, kStepsInBend);
    const float length = PathLength(rounded);
    const int steps = std::max(RoundToInt(length / step), 1);
    Path even;
    for (int i = 0; i <= steps; ++i) even.push_back(PoseAlong(rounded, length * i / steps).position);
    return even;
}

GroundPlan::GroundPlan(const Rect& area, const std::function<float(Vec2)>& relief, std::vector<Route> routes,
                       std::vector<Yard> yards)
    : area_(area),
      routes_(std::move(routes)),
      yards_(std::move(yards)),
      columns_(RoundToInt(area.size.x / kCell)),
      rows_(RoundToInt(area.size.y / kCell)) {
    for (int row = 0; row <= rows_; ++row) {
        for (int column = 0; column <= columns_; ++column) {
            const Vec2 place = area.position + Vec2(column, row) * kCell;
            const Nearest paving = NearestPaving(place);
            // 0 up to 22 m from paving and 1 from 77 m on; halfway, at 49.5 m, the ground is the
            // mean of both heights.
            const float natural = Ramp(kLevelWidth, kLevelWidth + kSlopeWidth, paving.distance);
            corners_.push_back(Lerp(paving.height - kBedDepth, relief(place), natural));
        }
    }
}

void GroundPlan::Reshape(const std::function<float(Vec2, float)>& change) {
    for (int i = 0; i < Count(corners_); ++i) {
        corners_[i] = change(area_.position + Vec2(i % (columns_ + 1), i / (columns_ + 1)) * kCell, corners_[i]);
    }
}

GroundPlan::Nearest GroundPlan::NearestPaving(const Vec2& place) const {
    Nearest nearest;
    for (const Yard& yard : yards_) {
        const float distance = DistanceToOutline(place, yard.outline);
        if (distance < nearest.distance) nearest = {distance, yard.height};
    }
    for (const Route& route : routes_) {
        const Path& line = route.centre;
        // Taken from the first two points, so the skip below relies on even steps. With a step of
        // 5 m, a distance of 100 and 40 as the best so far, floor(60 / 5) - 1 = 11 segments are
        // passed over; right after a new best, none are.
        const float step = Distance(line[0], line[1]);
        for (int i = 0; i + 1 < Count(line); ++i) {
            const Vec3 point = Lerp(line[i], line[i + 1], NearestShare(place, OnMap(line[i]), OnMap(line[i + 1])));
            const float distance = Distance(place, OnMap(point)) - route.width / 2;
            if (distance < nearest.distance) nearest = {distance, point.y};
            // The line cannot come nearer by more than a step with each step.
            i += std::max(FloorToInt((distance - nearest.distance) / step) - 1, 0);
        }
    }
    return nearest;
}

float GroundPlan::Corner(int column, int row) const {
    // Past the edge the outermost corners repeat, which lets HeightAt take places outside the area
    // and Terrain ask for neighbours of the border.
    return corners_[Clamp(row, 0, rows_) * (columns_ + 1) + Clamp(column, 0, columns_)];
}

float GroundPlan::HeightAt(const Vec2& place) const {
    const Vec2 grid = (place - area_.position) / kCell;
    const int column = FloorToInt(grid.x), row = FloorToInt(grid.y);
    const Vec2 within = grid - Vec2(column, row);
    const float first = Corner(column, row), last = Corner(column + 1, row + 1);
    // Picks the triangle by the diagonal from first to last, which must match how Terrain cuts its
    // cells. Within (0.75, 0.25), heights of 0, 4 and 8 give 0 + 4 * 0.75 + 4 * 0.25 = 4.
    const float between = within.x > within.y ? Corner(column + 1, row) : Corner(column, row + 1);
    return first + (between - first) * std::max(within.x, within.y) + (last - between) * std::min(within.x, within.y);
}

Quat GroundPlan::SlopeAt(const Vec2& place) const {
    const auto across = [&](const Vec2& step) { return OnGround(place + step) - OnGround(place - step); };
    return FromToRotation(kUp, Normalized(Cross(across({0, 1}), across({1, 0}))));
}

Shape GroundPlan::Terrain(int stride) const {
    Shape terrain;
    for (int row = 0; row <= rows_; row += stride) {
        for (int column = 0; column <= columns_; column += stride) {
            const Vec2 place = area_.position + Vec2(column, row) * kCell;
            const Vec3 normal(Corner(column - 1, row) - Corner(column + 1, row), 2 * kCell,
                              Corner(column, row - 1) - Corner(column, row + 1));
            const std::uint32_t last = terrain.AddVertex({{place.x, Corner(column, row), place.y}, Normalized(normal)});
            if (row == 0 || column == 0) continue;
            // A row holds columns_ / stride + 1 vertices, and first lies one row and one column
            // back: 10 columns at stride 2 make rows of 6, so it is last - 7.
            const std::uint32_t first = last - columns_ / stride - 2;
            terrain.AddTriangle(first, last - 1, last);
            terrain.AddTriangle(first, last, first + 1);
        }
    }
    return terrain;
}

}  // namespace marvek
