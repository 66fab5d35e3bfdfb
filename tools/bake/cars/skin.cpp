/*
 * Carries flat drawings over to the car's curved panels. Touch casts one point of a board onto
 * them, Line and Around string such marks into a trace, and Bead sweeps a profile along a trace;
 * Patch cuts out a piece of the panels instead.
 */
#include "bake/cars/skin.h"

#include "bake/mesh/convex.h"
#include "bake/mesh/solids.h"

namespace marvek::cars {
namespace {

constexpr float kTraceStep = 0.015f;       // m
constexpr float kTraceTolerance = 0.002f;  // m; beads stand higher than this

}  // namespace

// The contour must be convex, since the region is what lies inside all its half-spaces. A Side
// board for a half-width of 0.85 m is 0.51 m deep, so it takes in x from 0.34 to 1.36 and leaves
// the car's far side alone.
Region Board::Through(const Contour& convex) const {
    Region region = Prism(convex, right, up);
    for (HalfSpace& side : region) side.point += origin;
    region.push_back({origin - out * depth, -out});
    region.push_back({origin + out * depth, out});
    return region;
}

std::optional<Mark> Skin::Touch(const Board& board, const Vec2& point) const {
    // The ray starts in front of the board and runs inwards, so the outermost panel within its
    // depth is the one hit.
    const auto hit = caster_.Cast({board.At(point) + board.out * board.depth, -board.out}, 2 * board.depth);
    if (!hit) return std::nullopt;
    // Each corner's normal counts by the area that lies across from it.
    const auto& corners = panels_.triangles[hit->triangle].corners;
    Vec3 normal;
    for (int i = 0; i < 3; ++i) {
        const auto to = [&](int next) { return panels_.vertices[corners[(i + next) % 3]].position - hit->point; };
        normal += panels_.vertices[corners[i]].normal * Length(Cross(to(1), to(2)));
    }
    // Turned towards the board if need be, so beads rise outwards even from a panel that faces the
    // other way.
    return Mark{hit->point, glm::normalize(Dot(normal, board.out) < 0 ? -normal : normal)};
}

Trace Skin::Line(const Board& board, const Contour& line) const {
    Trace fine, trace;
    Path points;
    for (const Vec2& point : Subdivided(line, kTraceStep, false)) {
        if (const std::optional<Mark> mark = Touch(board, point)) {
            fine.push_back(*mark);
            points.push_back(mark->point);
        }
    }
    // The marks are thinned by index, so each point that stays keeps its own normal.
    for (const std::size_t kept : TellingPoints(points, kTraceTolerance)) trace.push_back(fine[kept]);
    return trace;
}

Trace Skin::Around(const Board& board, const Contour& contour) const {
    if (contour.empty()) return {};
    Contour line = Oriented(contour);
    // A board whose axes are mirrored as seen from outside flips the drawing's direction, as Side
    // does: forward × up points to the left, against its `out`.
    if (Dot(Cross(board.right, board.up), board.out) < 0) std::ranges::reverse(line);
    // Repeats the first point, which is cast to the very same mark. Bead knows a closed trace by
    // that equality.
    line.push_back(line.front());
    return Line(board, line);
}

Shape Skin::Patch(const Board& board, const Contour& convex) const {
    Shape patch = Clipped(panels_, board.Through(convex));
    std::erase_if(patch.triangles,
                  [&](const Shape::Triangle& face) { return Dot(patch.AreaNormal(face), board.out) < 0; });
    return patch.Weld();
}

Shape Bead(const Trace& trace, const Contour& profile, float crease) {
    constexpr float kSharpestMitre = 0.5f;
    if (trace.size() < 2) return {};
    const std::size_t last = trace.size() - 1;
    const bool closed = trace.front().point == trace.back().point;
    std::vector<Path> sections;
    for (std::size_t i = 0; i <= last; ++i) {
        const auto& [point, normal] = trace[i];
        const auto way = [&](std::size_t from) {
            return Normalized(ProjectOnPlane(trace[from + 1].point - trace[from].point, normal));
        };
        // On a closed trace the ends borrow each other's segments, so both get the same section
        // and the seam closes. On an open one they use their own segment twice.
        const Vec3 before = way(i > 0 ? i - 1 : (closed ? last - 1 : 0));
        const Vec3 after = way(i < last ? i : (closed ? 0 : last - 1));
        const Vec3 along = Normalized(before + after);
        // Widens the section at a corner to keep the strip's width: a right angle stretches it by
        // 1.41. The limit stops this at 2, which is reached where the line turns by 120°.
        const Vec3 sideways = Cross(along, normal) / std::max(Dot(along, after), kSharpestMitre);
        Path& section = sections.emplace_back();
        for (const Vec2& step : profile) section.push_back(point + sideways * step.x + normal * step.y);
    }
    return Loft(sections, {.crease = crease}).ProjectUvs(kForward, kUp);
}

Trace Facing(Trace trace, const Vec3& normal) {
    for (Mark& mark : trace) mark.normal = normal;
    return trace;
}

Region Mirrored(Region region) {
    for (HalfSpace& side : region) {
        // A half-space has no winding, so flipping x in its point and its normal is the whole
        // reflection.
        side.point.x = -side.point.x;
        side.outwards.x = -side.outwards.x;
    }
    return region;
}

}  // namespace marvek::cars
