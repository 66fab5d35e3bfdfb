/*
 * Maps two parameters to a point on a car body's surface and samples that map into meshes.
 * `around` runs from the middle of the nose along one side to the middle of the tail, and `level`
 * from the foot at 0 to the lid at 1. PlanPoint gives the outline from above, WallPoint adds the
 * height, and At rounds the top edge into the lid. Wall, lid and floor take their points from the
 * same Columns, so their borders meet. Only the half with positive x is computed, then mirrored.
 */
#include "bake/cars/hull.h"

#include "bake/mesh/convex.h"

namespace marvek::cars {
namespace {

struct Fineness {
    int faceSteps, cornerSteps, edgeSteps, lidSteps, leastSideSteps;
    float tolerance;  ///< m
    float closest;    ///< between levels, and between stations, as a share
};

// The rows must follow the order of Detail's enumerators, whose values index this table.
constexpr Fineness kFineness[] = {
    {3, 4, 3, 3, 5, 0.004f, 0.012f},  // Near
    {2, 2, 2, 2, 2, 0.012f, 0.14f},   // Lining
    {1, 2, 1, 1, 1, 0.04f, 0.22f},    // Far
};
constexpr float kTightestCorner = 0.012f;  // m
constexpr float kLeastBow = 0.004f;        // m; the strips of the lid need some depth

const Fineness& For(Detail detail) {
    return kFineness[static_cast<int>(detail)];
}

// Leaves out `to`, so that ranges laid end to end do not repeat the value they share.
void AddSteps(std::vector<float>& values, float from, float to, int steps) {
    for (int i = 0; i < steps; ++i) values.push_back(Lerp(from, to, static_cast<float>(i) / steps));
}

/// Adds those of `wanted` that lie between `from` and `to` and crowd nothing that is there.
void AddSpaced(std::vector<float>& values, const std::vector<float>& wanted, float from, float to, float closest) {
    // Each accepted value counts against the next, so earlier ones win: with `closest` 0.1, 0.30
    // keeps out a following 0.35.
    for (const float value : wanted) {
        const auto crowds = [&](float other) { return std::abs(other - value) < closest; };
        if (value > from && value < to && std::ranges::none_of(values, crowds)) values.push_back(value);
    }
    std::ranges::sort(values);
}

}  // namespace

Vec2 Hull::PlanPoint(float around, float level, float edge) const {
    const float half = halfWidth - sideInset(level) - sideEdge * edge;
    const float nose = front.z - front.inset(level) - front.edge * edge;
    const float tail = rear.z + rear.inset(level) + rear.edge * edge;
    const auto radii = [&](const End& end) {
        // The rounded edge eats half its width from the corner: 0.1 with an edge of 0.08 leaves
        // 0.06. The floor keeps the radius from reaching zero or below.
        return glm::max(end.corner - Vec2(sideEdge, end.edge) * (edge / 2), Vec2(kTightestCorner));
    };
    // A quarter of a rounded rectangle, measured inwards from its end.
    const auto quarter = [half](float part, const Vec2& corner) {
        if (part <= 1) return Vec2(part * (half - corner.x), 0);
        const float angle = (part - 1) * kPi / 2;
        return Vec2(half - corner.x * (1 - std::sin(angle)), corner.y * (1 - std::cos(angle)));
    };
    Vec2 point(half, Lerp(nose - radii(front).y, tail + radii(rear).y, around - kSideFront));
    if (around < kSideFront) point = quarter(around, radii(front)) * Vec2(1, -1) + Vec2(0, nose);
    if (around > kSideRear) point = quarter(kTail - around, radii(rear)) + Vec2(0, tail);

    const float bow =
        Lerp(std::max(rear.bow, kLeastBow), -std::max(front.bow, kLeastBow), InverseLerp(tail, nose, point.y));
    // Nothing at the middle, a quarter of the bow halfway out and all of it at the side, so both
    // ends bulge outwards.
    point.y += bow * Square(point.x / half);
    return {point.x * taper(point.y), point.y};
}

Vec3 Hull::WallPoint(float around, float level) const {
    const Vec2 low = PlanPoint(around, 0, 0), high = PlanPoint(around, 1, 0), here = PlanPoint(around, level, 0);
    // The lift fades quickly with height: a quarter is left at level 0.5, and none at the lid.
    const float raised = lift ? lift(low.y) * Square(1 - level) : 0;
    return {here.x, Lerp(foot(low.x, low.y), lid(high.x, high.y), level) + raised, here.y};
}

Vec3 Hull::At(float around, float level) const {
    if (level <= edgeLevel) return WallPoint(around, level);
    const Vec2 rim = PlanPoint(around, 1, 1);
    const Vec3 corner = WallPoint(around, 1);
    const float t = InverseLerp(edgeLevel, 1, level);
    // A quadratic Bezier curve whose control point is the unrounded corner. At level 1 it ends on
    // the lid, pulled in by the full edge, which is the rim that HalfLid starts from.
    return Lerp(Lerp(WallPoint(around, edgeLevel), corner, t), Lerp(corner, Vec3(rim.x, lid(rim.x, rim.y), rim.y), t),
                t);
}

std::vector<float> Hull::Columns(Detail detail) const {
    const Fineness& fineness = For(detail);
    std::vector<float> columns{kSideFront, kTail};
    AddSteps(columns, kNose, kFrontCorner, fineness.faceSteps);
    AddSteps(columns, kFrontCorner, kSideFront, fineness.cornerSteps);
    AddSteps(columns, kSideRear, kRearCorner, fineness.cornerSteps);
    AddSteps(columns, kRearCorner, kTail, fineness.faceSteps);

    std::vector<float> bends, even;
    const float first = PlanPoint(kSideFront, 1, 1).y, last = PlanPoint(kSideRear, 1, 1).y;
    // Along the side z is linear in `around`, even with the bow, so this inverse puts a column on
    // the station at the rim.
    for (const float z : stations) bends.push_back(kSideFront + InverseLerp(first, last, z));
    AddSpaced(columns, bends, kSideFront, kSideRear, fineness.closest * (detail == Detail::Near ? 2 : 1));
    AddSteps(even, kSideFront, kSideRear, fineness.leastSideSteps);
    // Fills only wide gaps: five steps lie 0.2 apart, and one is dropped if a column is nearer
    // than 0.12.
    AddSpaced(columns, even, kSideFront, kSideRear, 0.6f / fineness.leastSideSteps);
    return columns;
}

std::vector<float> Hull::Levels(Detail detail) const {
    const Fineness& fineness = For(detail);
    std::vector<float> levels{0, 1};
    AddSteps(levels, edgeLevel, 1, fineness.edgeSteps);
    for (const Profile* profile : {&sideInset, &front.inset, &rear.inset}) {
        // Creases come first, since they must have a level of their own.
        AddSpaced(levels, profile->Samples(kInfinity), 0, edgeLevel, fineness.closest);
    }
    // A second pass, so that no curve sample of one profile can crowd out a crease of another.
    for (const Profile* profile : {&sideInset, &front.inset, &rear.inset}) {
        AddSpaced(levels, profile->Samples(fineness.tolerance), 0, edgeLevel, std::max(fineness.closest, 0.07f));
    }
    return levels;
}

Path Hull::HalfRing(float level, Detail detail) const {
    Path ring;
    for (const float around : Columns(detail)) ring.push_back(At(around, level));
    return ring;
}

Contour Hull::Plan(float level) const {
    Contour plan;
    for (const Vec3& point : HalfRing(level, Detail::Near)) {
        plan.emplace_back(point.x, point.z);
        plan.emplace_back(-point.x, point.z);
    }
    return Wrapped(plan);
}

Shape Hull::HalfLid(Detail detail) const {
    constexpr float kProbe = 0.004f;  // m
    const Path rim = HalfRing(1, detail);
    const int steps = For(detail).lidSteps;
    Shape shape;
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        const auto corner = [&](int step, std::size_t row) {
            // Each strip takes its slope from its own side of a station, which may be a crease.
            const float x = rim[row].x * step / steps, z = rim[row].z, dz = row == i ? -kProbe : kProbe;
            // The slope in z is probed into the strip, from row i towards the tail and from the
            // next row towards the nose. If the lid is 0.001 lower 0.004 behind row i, z becomes
            // 0.001 / -0.004 = -0.25, and the normal leans back.
            const Vec3 normal((lid(x - kProbe, z) - lid(x + kProbe, z)) / 2 / kProbe, 1,
                              (lid(x, z) - lid(x, z + dz)) / dz);
            return shape.AddVertex({{x, lid(x, z), z}, Normalized(normal)});
        };
        for (int step = 0; step < steps; ++step) {
            const std::uint32_t a = corner(step, i), c = corner(step + 1, i + 1);
            shape.AddTriangle(a, corner(step + 1, i), c);
            shape.AddTriangle(a, c, corner(step, i + 1));
        }
    }
    return shape;
}

Shape Hull::Build(Detail detail) const {
    const Shape wall =
        Sheet(Columns(detail), Levels(detail), [this](float around, float level) { return At(around, level); });
    // Welding comes last, when the seam along the middle exists as well as the one at the rim.
    return (wall + HalfLid(detail)).ProjectUvs(kForward, kUp).AddMirrored().Weld();
}

Shape Hull::Floor(Detail detail) const {
    std::vector<Path> strips;
    // Each strip already spans both sides, so the floor needs no mirroring.
    for (const Vec3& point : HalfRing(0, detail)) strips.push_back({point * Vec3(-1, 1, 1), point});
    return Loft(strips).Flip();
}

}  // namespace marvek::cars
