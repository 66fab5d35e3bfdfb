#include "bake/mesh/cutting.h"

namespace marvek {
namespace {

constexpr float kOnPlane = 1e-5f;  // m

constexpr int kCutSide = -1;

/// A corner of what is left of a triangle.
struct Corner {
    Shape::Vertex vertex;
    int side = kCutSide;  ///< the side of the triangle that leads on from here
};

using Face = std::vector<Corner>;

Shape::Vertex Between(const Shape::Vertex& a, const Shape::Vertex& b, float t) {
    return {Lerp(a.position, b.position, t), Normalized(Lerp(a.normal, b.normal, t)), Lerp(a.uv, b.uv, t),
            a.color == b.color ? a.color : Lerp(a.color, b.color, t)};
}

/// Trims a convex face to a half-space.
void Trim(Face& face, const HalfSpace& space) {
    const auto beyond = [&space](const Corner& corner) { return space.Beyond(corner.vertex.position); };
    Face kept;
    for (std::size_t i = 0; i < face.size(); ++i) {
        const Corner &a = face[i], &b = face[(i + 1) % face.size()];
        const float from = beyond(a), to = beyond(b);
        if (from <= kOnPlane) kept.push_back({a.vertex, from >= -kOnPlane && to > kOnPlane ? kCutSide : a.side});
        if (std::min(from, to) < -kOnPlane && std::max(from, to) > kOnPlane) {
            kept.push_back({Between(a.vertex, b.vertex, from / (from - to)), to > 0 ? kCutSide : a.side});
        }
    }
    face = kept.size() >= 3 ? std::move(kept) : Face();
}

/// Adds a face that lies in the plane of `whole`, and may be concave.
void AddFace(Shape& shape, const Face& face, const Face& whole, std::uint32_t slot) {
    const Vec3 origin = whole[0].vertex.position, along = glm::normalize(whole[1].vertex.position - origin);
    const Vec3 across = glm::normalize(ProjectOnPlane(whole[2].vertex.position - origin, along));
    const std::uint32_t first = shape.vertices.size();
    Contour flat;
    for (std::size_t i = 0; i < face.size(); ++i) {
        const Vec3 place = face[i].vertex.position;
        if (place == face[(i + 1) % face.size()].vertex.position) continue;
        shape.AddVertex(face[i].vertex);
        flat.emplace_back(Dot(place - origin, along), Dot(place - origin, across));
    }
    for (const auto [a, b, c] : Triangulate(flat)) shape.AddTriangle(first + a, first + b, first + c, slot);
}

/// What is left of a triangle around a piece of it: a face for each run of cut sides. It gets no corners but the
/// piece's own, so it still meets its neighbours corner to corner.
std::vector<Face> Remains(const Face& whole, const Face& piece) {
    std::vector<Face> remains;
    const std::size_t count = piece.size();
    for (std::size_t start = 0; start < count; ++start) {
        int side = piece[(start + count - 1) % count].side;
        if (side == kCutSide || piece[start].side != kCutSide) continue;
        Face& face = remains.emplace_back();
        for (std::size_t i = start; face.empty() || face.front().side == kCutSide; ++i) {
            face.insert(face.begin(), piece[i % count]);
        }
        do {
            side = (side + 1) % 3;
            face.push_back(whole[side]);
        } while (side != face.front().side);
    }
    if (!std::ranges::all_of(piece, [](const Corner& corner) { return corner.side == kCutSide; })) return remains;

    // An island: go round the triangle, over a bridge, round the island the other way, and back.
    const auto toCorner = [&](const Corner& corner) {
        return Distance(corner.vertex.position, whole[0].vertex.position);
    };
    const std::size_t nearest = std::ranges::min_element(piece, {}, toCorner) - piece.begin();
    Face face = whole;
    face.push_back(whole[0]);
    for (std::size_t i = 0; i <= count; ++i) face.push_back(piece[(nearest + count - i) % count]);
    return {face};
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
        Face whole;
        if (!PlainlyOutside(shape, triangle, region)) {
            for (int side = 0; side < 3; ++side) whole.push_back({shape.vertices[triangle.corners[side]], side});
        }
        Face piece = whole;
        for (const HalfSpace& space : region) Trim(piece, space);
        if (piece.empty()) {
            if (outside) outside->triangles.push_back(triangle);
            continue;
        }
        AddFace(inside, piece, whole, triangle.slot);
        if (!outside) continue;
        for (const Face& face : Remains(whole, piece)) AddFace(*outside, face, whole, triangle.slot);
    }
    return inside.Weld();
}

}  // namespace

Region Prism(const Contour& convex, const Vec3& xAxis, const Vec3& yAxis) {
    const Contour contour = Oriented(convex);
    Region region;
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Vec2 start = contour[i], along = contour[(i + 1) % contour.size()] - start;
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
