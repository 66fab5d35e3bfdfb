#pragma once

#include <array>
#include <cstdint>

#include "engine/assets/resource.h"
#include "engine/core/geometry.h"

namespace marvek {

/// Triangles in main memory, for drawing and for collision. A triangle a, b, c faces along Cross(b - a, c - a), so its
/// front is the side from which it runs clockwise. Copy a loaded mesh before editing it, or all its users change.
class Mesh final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".glb";
    static constexpr bool kPreloaded = true;  ///< reads its own file alone

    /// All the nodes of a binary glTF file as one mesh, with a part for each material in order of first use.
    static Asset<Mesh> FromFile(const ResourceFile& file);
    std::string ToGltf() const;

    /// The triangles that share a material.
    struct Part {
        std::string material;  ///< the slot's name in the file; a renderer gives the materials themselves, in order
        std::vector<std::uint32_t> indices;
    };

    /// A bone that bends the mesh.
    struct Joint {
        std::string name;
        Mat4 fromMesh{1};  ///< into the bone's space, in the pose in which the mesh was made
    };

    /// The joints that move one vertex. The weights add up to 1.
    struct Influence {
        std::array<std::uint8_t, 4> joints{};
        Vec4 weights{1, 0, 0, 0};
    };

    /// As many as the vertex shader has room for.
    static constexpr int kMostJoints = 64;

    // All but `positions` may be empty; else they are as long as it is.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;   ///< v points up
    std::vector<Vec2> uvs2;  ///< for lightmaps
    std::vector<Color> colors;
    std::vector<Influence> influences;

    std::vector<Part> parts;
    std::vector<Joint> joints;  ///< empty without a skin

    /// Call after editing, so that bounds and renderers follow. A collider must also be given the mesh again.
    void Changed() { ++version_; }
    std::uint32_t Version() const { return version_; }

    const Bounds& GetBounds() const;
    int TriangleCount() const;

    /// For each joint, how far from it, in the pose in which the mesh was made, the furthest vertex that it moves lies;
    /// 0 for a joint that moves none. Worked out once for every renderer that draws the mesh, and again after a change.
    const std::vector<float>& JointReach() const;

    /// Smooths over the triangles that share a vertex.
    void RecalculateNormals();

private:
    std::uint32_t version_ = 1;
    mutable std::uint32_t boundsVersion_ = 0;
    mutable Bounds bounds_;
    mutable std::uint32_t reachVersion_ = 0;
    mutable std::vector<float> reach_;
};

/// Plain shapes about the origin, one unit across, with normals and texture coordinates.
/// The baker also writes them as "Meshes/Quad", "Meshes/Plane", "Meshes/Cube" and "Meshes/Sphere".
Mesh QuadMesh();   ///< upright, seen by one who looks along +z
Mesh PlaneMesh();  ///< level, seen from above
Mesh CubeMesh();
Mesh SphereMesh(int rings = 16);

/// Appends the triangles `indices` of `source`, moved by `matrix`, to the first part of `merged`, with only the
/// vertices that they use.
void AppendTriangles(Mesh& merged, const Mesh& source, const std::vector<std::uint32_t>& indices, const Mat4& matrix);

}  // namespace marvek
