/*
 * Builds road, yard, verge, paint and kerb meshes, most of them as strips between two edges.
 * `Edge` offsets a line sideways and `Ring` closes an outline; both give one vertex per point in
 * order, so that `Band` can join two of them by index. Metres across and along are kept in the uv,
 * which `TyreMarks` reads back to fade the rubber.
 */
#include "bake/scenery/paving.h"

#include "bake/scenery/noise_tile.h"
#include "engine/core/checked.h"

namespace marvek {
namespace {

/// Below the paving's edge, so that another road may cross a verge, m.
constexpr float kVergeDrop = 0.025f;

/// A band facing up, from the edge `left` to the edge `right`, which have the same number of vertices.
Shape Band(const std::vector<Shape::Vertex>& left, const std::vector<Shape::Vertex>& right) {
    Shape band;
    for (std::size_t i = 0; i < left.size(); ++i) {
        band.AddVertex(left[i]);
        // Left and right vertices alternate, so the first step joins 0, 2, 3 and 0, 3, 1. Swapping
        // the two edges would turn the band face down.
        const std::uint32_t last = band.AddVertex(right[i]);
        if (i == 0) continue;
        band.AddTriangle(last - 3, last - 1, last);
        band.AddTriangle(last - 3, last, last - 2);
    }
    return band;
}

/// The line that runs `offset` m to the right of `line`.
std::vector<Shape::Vertex> Edge(const Path& line, float offset) {
    std::vector<Shape::Vertex> edge;
    float along = 0;
    for (int i = 0; i < Count(line); ++i) {
        const Vec3& before = line[std::max(i - 1, 0)];
        // The heading runs from the previous point to the next, which splits the angle at a bend;
        // at the ends it uses the one neighbour there is.
        const Quat heading = LookRotation(line[std::min(i + 1, Count(line) - 1)] - before);
        // Length is measured on the line itself, not on the offset edge, so both edges of a band
        // have the same v at the same index.
        along += Distance(before, line[i]);
        edge.push_back({line[i] + heading * kRight * offset, heading * kUp, {offset, along}});
    }
    return edge;
}

/// To the right of `inner` unless `leftward`.
Shape Verge(std::vector<Shape::Vertex> inner, std::vector<Shape::Vertex> outer, bool leftward,
            const GroundPlan& ground) {
    for (Shape::Vertex& vertex : inner) vertex.position.y -= kVergeDrop;
    for (Shape::Vertex& vertex : outer) {
        vertex.position.y = ground.HeightAt(OnMap(vertex.position));
        // Zero alpha at the outer edge makes the verge fade into the terrain.
        vertex.color.a = 0;
    }
    return leftward ? Band(outer, inner) : Band(inner, outer);
}

std::vector<Shape::Vertex> Ring(const Contour& outline, float height) {
    std::vector<Shape::Vertex> ring;
    for (const Vec2& corner : outline) ring.push_back({{corner.x, height, corner.y}, kUp});
    // Repeating the first corner lets `Band` close the loop. The outline must not be empty.
    ring.push_back(ring.front());
    return ring;
}

}  // namespace

Shape RoadSurface(const Route& route) {
    return Band(Edge(route.centre, -route.width / 2), Edge(route.centre, route.width / 2));
}

Shape YardSurface(const Yard& yard) {
    Shape surface;
    surface.vertices = Ring(yard.outline, yard.height);
    // The indices fit because `Ring` keeps the order of the outline; its extra last vertex goes
    // unused here. Swapping b and c turns the triangle over.
    for (const auto& [a, b, c] : Triangulate(yard.outline)) surface.AddTriangle(a, c, b);
    return surface;
}

Shape Verges(const Route& route, const GroundPlan& ground) {
    // The verge starts lower than the road, so it begins a little inside the road's edge to leave
    // no gap.
    constexpr float kTuckedUnder = 0.2f;  // m
    Shape verges;
    for (const float side : {-1.0f, 1.0f}) {
        verges += Verge(Edge(route.centre, side * (route.width / 2 - kTuckedUnder)),
                        Edge(route.centre, side * (route.width / 2 + GroundPlan::kVergeWidth)), side < 0, ground);
    }
    return verges;
}

Shape Verges(const Yard& yard, const GroundPlan& ground) {
    // A known winding is needed for the sign of the inset to mean inwards or outwards, and for the
    // band to face up.
    const Contour outline = Oriented(yard.outline);
    return Verge(Ring(Inset(outline, 0.5f), yard.height), Ring(Inset(outline, -GroundPlan::kVergeWidth), yard.height),
                 false, ground);
}

Shape PaintedLine(const Path& line, float width, const Color& color) {
    return Band(Edge(line, -width / 2), Edge(line, width / 2)).Tint(color);
}

Shape TyreMarks(const Path& line, float darkness) {
    constexpr float kHalfTrack = 0.72f, kTyreWidth = 0.22f;  // m
    const float length = PathLength(line);
    Shape marks;
    for (const float side : {-kHalfTrack, kHalfTrack}) {
        marks += Band(Edge(line, side - kTyreWidth / 2), Edge(line, side + kTyreWidth / 2));
    }
    return marks.Edit([&](Shape::Vertex& vertex) {
        // The alpha climbs over the first 2 m and then falls to zero at the end: on a 20 m line it
        // is about 0.97 of `darkness` at 2 m and half at 10 m. It is set per vertex and is zero at
        // both ends, so `line` needs points in between.
        vertex.color = Rgb(0x181818).WithAlpha(darkness * Ramp(0, 2, vertex.uv.y) * Ramp(length, 0, vertex.uv.y));
    });
}

Shape Kerb(const Path& path, float offset, float from, float to) {
    constexpr float kStone = 2, kWidth = 0.9f;  // m
    const auto beside = [&](float along) {
        const Pose pose = PoseAlong(path, along);
        return pose.position + pose.rotation * kRight * offset;
    };
    Shape kerb;
    // Stones keep their full length, so the last may pass `to`: from 0 to 5 m gives three stones,
    // ending at 6 m.
    for (int i = 0; from + i * kStone < to; ++i) {
        const float along = from + i * kStone;
        kerb += PaintedLine({beside(along), beside(along + kStone)}, kWidth, Rgb(i % 2 ? 0xE0DED6 : 0xC03228));
    }
    return kerb;
}

}  // namespace marvek
