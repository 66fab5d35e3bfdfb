/*
 * Edits triangle surfaces in place; most steps return the shape itself so that calls can be
 * chained. Triangles refer to vertices by index and to materials by slot, so code that joins,
 * splits or drops either must renumber both ends. Vertices in one place may differ in normal,
 * colour or texture coordinates, which is how hard edges exist. Weld is the common clean-up: it
 * merges equal vertices and drops unused ones, so indices taken before it no longer hold.
 */
#include "bake/mesh/shape.h"

#include <utility>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <meshoptimizer.h>

namespace marvek {
namespace {

constexpr float kWeldGrid = 1e-4f;     // m
constexpr float kLeastWidth = 2e-6f;   // of a triangle, m
constexpr float kCreaseSlack = 1e-4f;  // lets faces in one plane count as smooth whatever the rounding

/// Numbers the items so that equal ones share a number, and returns how many numbers there are.
template <class Item>
std::size_t NumberEqualItems(const std::vector<Item>& items, std::vector<std::uint32_t>& numbers) {
    // Items are compared byte by byte, so values that should match must be snapped first.
    numbers.resize(items.size());
    return meshopt_generateVertexRemap(numbers.data(), nullptr, items.size(), items.data(), items.size(), sizeof(Item));
}

/// Adding zero turns -0 into 0, so that equal values are equal bytes.
Vec3 Snapped(const Vec3& v, float grid) {
    return glm::round(v / grid) + Vec3(0);
}

Vec3 Unit(const Vec3& v) {
    const float length = Length(v);
    // A zero vector has no direction; dividing by its length would give NaN.
    return length > 0 ? v / length : kUp;
}

}  // namespace

std::uint32_t Shape::AddVertex(const Vertex& vertex) {
    vertices.push_back(vertex);
    return vertices.size() - 1;
}

void Shape::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t slot) {
    triangles.push_back({{a, b, c}, slot});
}

std::uint32_t Shape::Slot(const std::string& material) {
    const std::size_t slot = std::ranges::find(materials, material) - materials.begin();
    if (slot == materials.size()) materials.push_back(material);
    return slot;
}

Shape& Shape::operator+=(const Shape& other) {
    // Growing a list while reading from it would invalidate the reads, so adding a shape to itself
    // goes through a copy.
    if (&other == this) return *this += Shape(other);
    std::vector<std::uint32_t> slots;
    // Maps the other's slots to ours: steel and wood added to a shape that has only wood become 1
    // and 0.
    for (const std::string& material : other.materials) slots.push_back(Slot(material));
    const std::uint32_t first = vertices.size();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto& [corners, slot] : other.triangles) {
        AddTriangle(first + corners[0], first + corners[1], first + corners[2], slots[slot]);
    }
    return *this;
}

Shape& Shape::Transform(const Mat4& matrix) {
    const glm::mat3 linear(matrix);
    // Keeps normals at right angles to the surface under uneven scaling: stretching x by 2 turns
    // (1, 1, 0) into (0.5, 1, 0) before it is made unit length. The matrix must have an inverse.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(linear));
    for (Vertex& vertex : vertices) {
        vertex.position = TransformPoint(matrix, vertex.position);
        vertex.normal = Unit(forNormals * vertex.normal);
    }
    // A mirroring matrix reverses the winding, so swapping two corners keeps the fronts in front.
    if (glm::determinant(linear) < 0) {
        for (Triangle& triangle : triangles) std::swap(triangle.corners[1], triangle.corners[2]);
    }
    return *this;
}

// The halves are not joined: vertices at x = 0 are there twice until Weld or Crease.
Shape& Shape::AddMirrored() {
    return *this += Shape(*this).Scale({-1, 1, 1});
}

Shape& Shape::Flip() {
    for (Vertex& vertex : vertices) vertex.normal = -vertex.normal;
    for (Triangle& triangle : triangles) std::swap(triangle.corners[1], triangle.corners[2]);
    return *this;
}

// The copies lie in the same places, but their opposite normals stop Weld from merging them with
// the fronts.
Shape& Shape::AddBackFaces() {
    return *this += Shape(*this).Flip();
}

// Vertices in one place with different normals move apart, so hard edges open up.
Shape& Shape::Inflate(float distance) {
    return Edit([distance](Vertex& vertex) { vertex.position += vertex.normal * distance; });
}

Shape& Shape::SetMaterial(const std::string& material) {
    materials = {material};
    for (Triangle& triangle : triangles) triangle.slot = 0;
    return *this;
}

Shape& Shape::Paint(const Finish& finish) {
    return SetMaterial(finish.material).Edit([&finish](Vertex& vertex) { vertex.color = finish.color; });
}

Shape& Shape::Tint(const Color& tint) {
    return Edit([&tint](Vertex& vertex) { vertex.color = vertex.color * tint; });
}

// The length of an axis sets the scale: with a `uAxis` of (2, 0, 0), x = 0.5 gives u = 1.
Shape& Shape::ProjectUvs(const Vec3& uAxis, const Vec3& vAxis, const Vec2& offset) {
    return Edit([&](Vertex& v) { v.uv = Vec2(Dot(v.position, uAxis), Dot(v.position, vAxis)) + offset; });
}

// Gives each corner of each triangle a vertex of its own, with a normal averaged over the faces
// there that lie within `degrees` of its own face. The last Weld merges those that came out alike.
Shape& Shape::Crease(float degrees) {
    Weld();
    std::vector<Vec3> places;
    // Grouped by position alone, so faces meet even where their normals or texture coordinates
    // differ.
    for (const Vertex& vertex : vertices) places.push_back(Snapped(vertex.position, kWeldGrid));
    std::vector<std::uint32_t> placeOf;

    // Each face counts by its angle at the corner, so that it does not matter how a quad was halved.
    struct Wedge {
        Vec3 normal;
        float angle;
    };
    std::vector<std::vector<Wedge>> wedges(NumberEqualItems(places, placeOf));
    for (const Triangle& triangle : triangles) {
        const auto at = [&](int i) { return vertices[triangle.corners[i % 3]].position; };
        const Vec3 normal = Unit(AreaNormal(triangle));
        for (int i = 0; i < 3; ++i) {
            // Two triangles with 45° each at a corner weigh as much as one with 90°.
            wedges[placeOf[triangle.corners[i]]].push_back({normal, Angle(at(i + 1) - at(i), at(i + 2) - at(i))});
        }
    }

    const float leastCosine = std::cos(degrees * kDegToRad) - kCreaseSlack;
    std::vector<Vertex> split;
    for (Triangle& triangle : triangles) {
        const Vec3 own = Unit(AreaNormal(triangle));
        for (std::uint32_t& corner : triangle.corners) {
            // A tiny share of the face's own normal gives the sum a direction even if the wedges
            // cancel out.
            Vec3 sum = own * kCreaseSlack;
            for (const Wedge& wedge : wedges[placeOf[corner]]) {
                if (Dot(wedge.normal, own) >= leastCosine) sum += wedge.normal * wedge.angle;
            }
            split.push_back(vertices[corner]);
            split.back().normal = Unit(sum);
            // `own`, the place and the old vertex must be read before this, as the index now
            // points into `split`.
            corner = split.size() - 1;
        }
    }
    vertices = std::move(split);
    return Weld();
}

Shape& Shape::Weld() {
    constexpr float kNormalGrid = 1.0f / 256;
    std::erase_if(triangles, [this](const Triangle& triangle) {
        const auto at = [&](int i) { return vertices[triangle.corners[i]].position; };
        // The left side is twice the area, so this compares the height over the longer of two
        // sides with the least width. A triangle 1 m long and 1e-6 m high goes, and so does one
        // with no size.
        return Length(AreaNormal(triangle)) <= kLeastWidth * std::max(Distance(at(0), at(1)), Distance(at(0), at(2)));
    });
    // Only the keys are snapped. Texture coordinates and colour must match exactly.
    std::vector<Vertex> keys = vertices;
    for (Vertex& key : keys) {
        key.position = Snapped(key.position, kWeldGrid);
        key.normal = Snapped(key.normal, kNormalGrid);
    }
    std::vector<std::uint32_t> kindOf;
    constexpr std::uint32_t kUnused = ~0u;
    std::vector<std::uint32_t> kept(NumberEqualItems(keys, kindOf), kUnused);
    const std::vector<Vertex> old = std::exchange(vertices, {});
    for (Triangle& triangle : triangles) {
        for (std::uint32_t& corner : triangle.corners) {
            std::uint32_t& index = kept[kindOf[corner]];
            // The first corner to use a kind supplies its vertex, unsnapped; vertices that no
            // triangle uses are never copied.
            if (index == kUnused) index = AddVertex(old[corner]);
            corner = index;
        }
    }
    return *this;
}

Shape Shape::Take(const std::string& material) {
    // An unknown material gets a new slot here, and the result then has no triangles.
    const std::uint32_t slot = Slot(material);
    Shape taken = *this;
    std::erase_if(taken.triangles, [slot](const Triangle& triangle) { return triangle.slot != slot; });
    std::erase_if(triangles, [slot](const Triangle& triangle) { return triangle.slot == slot; });
    Weld();
    return taken.Weld();
}

// Its length is twice the triangle's area, and it points to the side from which the corners run
// anticlockwise.
Vec3 Shape::AreaNormal(const Triangle& triangle) const {
    const auto [a, b, c] = triangle.corners;
    return Cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
}

Bounds Shape::Extent() const {
    Bounds bounds;
    for (const Vertex& vertex : vertices) bounds.Include(vertex.position);
    return bounds;
}

}  // namespace marvek
