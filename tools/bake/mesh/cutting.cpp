#include "bake/mesh/cutting.h"

#include <utility>

namespace marvek {
namespace {

constexpr float kOnPlane = 1e-5f;  // m

using Face = std::vector<Shape::Vertex>;

Shape::Vertex Between(const Shape::Vertex& a, const Shape::Vertex& b, float t) {
    return {Lerp(a.position, b.position, t), Normalized(Lerp(a.normal, b.normal, t)), Lerp(a.uv, b.uv, t),
            a.color == b.color ? a.color : Lerp(a.color, b.color, t)};
}

/// Trims a convex face to a half-space, and returns what was cut off.
Face Trim(Face& face, const HalfSpace& space) {
    const auto beyond = [&space](const Shape::Vertex& vertex) { return space.Beyond(vertex.position); };
    if (std::ranges::all_of(face, [&](const auto& vertex) { return beyond(vertex) <= kOnPlane; })) return {};
    Face kept, cut;
    for (std::size_t i = 0; i < face.size(); ++i) {
        const Shape::Vertex &a = face[i], &b = face[(i + 1) % face.size()];
        const float from = beyond(a), to = beyond(b);
        if (from <= kOnPlane) kept.push_back(a);
        if (from >= -kOnPlane) cut.push_back(a);
        if (std::min(from, to) < -kOnPlane && std::max(from, to) > kOnPlane) {
            kept.push_back(Between(a, b, from / (from - to)));
            cut.push_back(kept.back());
        }
    }
    face = kept.size() >= 3 ? std::move(kept) : Face();
    return cut;
}

void AddFace(Shape& shape, const Face& face, std::uint32_t slot) {
    const std::uint32_t first = shape.vertices.size();
    for (const Shape::Vertex& vertex : face) shape.AddVertex(vertex);
    for (std::uint32_t i = 2; i < face.size(); ++i) shape.AddTriangle(first, first + i - 1, first + i, slot);
}

bool PlainlyOutside(const Shape& shape, const Shape::Triangle& triangle, const Region& region) {
    return std::ranges::any_of(region, [&](const HalfSpace& space) {
        return std::ranges::all_of(triangle.corners,
                                   [&](auto i) { return space.Beyond(shape.vertices[i].position) > kOnPlane; });
    });
}

/// Returns what is inside. `outside`, if given, starts with the vertices of `shape` and gets the rest.
Shape Divide(const Shape& shape, const Region& region, Shape* outside) {
    Shape inside;
    inside.materials = shape.materials;
    for (const Shape::Triangle& triangle : shape.triangles) {
        Face face;
        std::vector<Face> offcuts;
        if (!PlainlyOutside(shape, triangle, region)) {
            for (const std::uint32_t corner : triangle.corners) face.push_back(shape.vertices[corner]);
            for (const HalfSpace& space : region) offcuts.push_back(Trim(face, space));
        }
        AddFace(inside, face, triangle.slot);
        if (!outside) continue;
        if (face.empty()) {
            outside->triangles.push_back(triangle);
        } else {
            for (const Face& offcut : offcuts) AddFace(*outside, offcut, triangle.slot);
        }
    }
    return inside.Weld();
}

}  // namespace

Region Prism(const Contour& convex, const Vec3& xAxis, const Vec3& yAxis) {
    const Contour contour = Oriented(convex);
    std::vector<std::pair<Vec2, Vec2>> sides;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        sides.emplace_back(contour[i], contour[(i + 1) % contour.size()] - contour[i]);
    }
    // With the long sides first, the short ones of rounded corners cut only small pieces.
    std::ranges::stable_sort(sides, std::greater(), [](const auto& side) { return Length(side.second); });
    Region region;
    for (const auto& [start, along] : sides) {
        region.push_back({xAxis * start.x + yAxis * start.y, Normalized(xAxis * along.y - yAxis * along.x)});
    }
    return region;
}

Shape CutOut(Shape& shape, const Region& region) {
    Shape outside{shape.vertices, {}, shape.materials};
    Shape inside = Divide(shape, region, &outside);
    shape = std::move(outside.Weld());
    return inside;
}

Shape Clipped(const Shape& shape, const Region& region) {
    return Divide(shape, region, nullptr);
}

}  // namespace marvek
