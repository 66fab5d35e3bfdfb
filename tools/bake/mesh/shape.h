#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace marvek {

/// What a surface is made of: a material slot, by the material's resource path, and a vertex colour.
struct Finish {
    std::string material;
    Color color = kWhite;

    Finish Tinted(const Color& tint) const { return {material, tint}; }
};

/// A mesh in the making. Shapes are plain values: solids.h makes them, and they are changed in chains and added up:
///
///     Shape bench = Box({2, 0.05f, 0.4f}).Move({0, 0.45f, 0}).Paint(kWood);
///     bench += Box({0.1f, 0.45f, 0.4f}).Move({0.8f, 0.22f, 0}).Paint(kIron).AddMirrored();
///
/// The front of a triangle a, b, c is the side that Cross(b - a, c - a) points to.
class Shape {
public:
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
        Color color = kWhite;
    };

    struct Triangle {
        std::array<std::uint32_t, 3> corners;
        std::uint32_t slot = 0;  ///< index into `materials`
    };

    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles;
    std::vector<std::string> materials{""};  ///< the unnamed slot holds what has not been painted

    std::uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t slot = 0);

    /// The slot of a material, added when it is new.
    std::uint32_t Slot(const std::string& material);

    /// Slots of the same material are joined.
    Shape& operator+=(const Shape& other);

    /// A matrix that mirrors keeps the faces pointing outwards.
    Shape& Transform(const Mat4& matrix);
    Shape& Move(const Vec3& offset) { return Transform(Compose(offset, Quat())); }
    Shape& Turn(const Quat& rotation) { return Transform(Compose(Vec3(), rotation)); }
    Shape& Turn(float x, float y, float z) { return Turn(Euler(x, y, z)); }
    Shape& Scale(const Vec3& factors) { return Transform(Compose(Vec3(), Quat(), factors)); }
    Shape& Place(const Pose& pose) { return Transform(Compose(pose.position, pose.rotation)); }

    /// Adds the reflection in the plane x = 0.
    Shape& AddMirrored();

    /// Turns the faces inside out.
    Shape& Flip();

    /// Makes each face visible from behind as well.
    Shape& AddBackFaces();

    /// Moves each vertex along its normal.
    Shape& Inflate(float distance);

    /// Gives everything one material and colour.
    Shape& Paint(const Finish& finish);

    /// Gives everything one material, and keeps the colours.
    Shape& SetMaterial(const std::string& material);

    /// Multiplies the vertex colours.
    Shape& Tint(const Color& tint);

    /// Calls `change(Vertex&)` on each vertex, to bend or colour by place. `Crease` mends the normals afterwards.
    Shape& Edit(auto change) {
        for (Vertex& vertex : vertices) change(vertex);
        return *this;
    }

    /// Texture coordinates by projection: u is Dot(position, uAxis) + offset.x, and v likewise.
    Shape& ProjectUvs(const Vec3& uAxis, const Vec3& vAxis, const Vec2& offset = {});

    /// Works the normals out anew: smooth where faces meet at less than `degrees`, else a crisp edge. 0 gives facets.
    Shape& Crease(float degrees);

    /// Joins equal vertices, and drops unused ones and triangles without area.
    Shape& Weld();

    /// Takes the faces of one material out, and returns them.
    Shape Take(const std::string& material);

    /// Points to the front; its length is twice the area.
    Vec3 AreaNormal(const Triangle& triangle) const;
    Bounds Extent() const;
    bool Empty() const { return triangles.empty(); }
};

inline Shape operator+(Shape a, const Shape& b) {
    a += b;
    return a;
}

}  // namespace marvek
