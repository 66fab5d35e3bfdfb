/*
 * Builds simple shapes, merges meshes and derives data from them. Vertices lie in parallel arrays,
 * which the triangles of each part index. Bounds and joint reach are cached against version_, so
 * whoever writes to the arrays must see that the version moves on, or the old values are returned.
 */
#include "engine/assets/mesh.h"

#include <optional>
#include <span>
#include <utility>

#include <glm/matrix.hpp>

#include "engine/core/checked.h"

namespace marvek {
namespace {

// Lets a mesh leave out an attribute: an empty or short array yields the substitute.
template <class T>
T AtOr(const std::vector<T>& values, std::size_t index, const T& missing) {
    return index < values.size() ? values[index] : missing;
}

/// Adds a unit square that faces along `normal`, `offset` from the origin.
void AddFace(Mesh& mesh, const Vec3& normal, const Vec3& up, float offset) {
    const Vec3 right = Cross(normal, up);
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        mesh.positions.push_back(normal * offset + right * (uv.x - 0.5f) + up * (uv.y - 0.5f));
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(uv);
    }
    mesh.parts.resize(1);
    // Each face has four vertices of its own, so a cube keeps hard edges with 24. In this order,
    // the cross product of a triangle's edges points along `normal`, in line with
    // RecalculateNormals.
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.parts[0].indices.push_back(first + corner);
}

}  // namespace

const Bounds& Mesh::GetBounds() const {
    if (std::exchange(boundsVersion_, version_) != version_) {
        bounds_ = {};
        for (const Vec3& position : positions) bounds_.Include(position);
    }
    return bounds_;
}

// For each joint, finds the greatest distance, in the joint's own space, to a vertex that it
// moves. A joint that moves none keeps 0.
const std::vector<float>& Mesh::JointReach() const {
    if (std::exchange(reachVersion_, version_) != version_) {
        reach_.assign(joints.size(), 0);
        for (std::size_t vertex = 0; vertex < influences.size(); ++vertex) {
            const auto& [moving, weights] = influences[vertex];
            for (int k = 0; k < 4; ++k) {
                // The joint index beside an empty weight is not looked up, so it need not be
                // valid.
                if (weights[k] <= 0) continue;
                const Vec3 offset = TransformPoint(At(joints, moving[k]).fromMesh, positions[vertex]);
                At(reach_, moving[k]) = std::max(At(reach_, moving[k]), Length(offset));
            }
        }
    }
    return reach_;
}

int Mesh::TriangleCount() const {
    int count = 0;
    for (const Part& part : parts) count += Count(part.indices) / 3;
    return count;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3());
    for (const Part& part : parts) {
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const std::span corners(&part.indices[i], 3);
            const Vec3 origin = positions[corners[0]];
            // The cross product is as long as twice the triangle's area, so larger triangles count
            // for more where several share a vertex.
            const Vec3 weighted = Cross(positions[corners[1]] - origin, positions[corners[2]] - origin);
            for (const std::uint32_t corner : corners) normals[corner] += weighted;
        }
    }
    // Vertices of no triangle, or of flat ones alone, have no direction and get kUp.
    for (Vec3& normal : normals) normal = Length(normal) > 0 ? normal / Length(normal) : kUp;
    Changed();
}

Mesh QuadMesh() {
    Mesh mesh;
    AddFace(mesh, -kForward, kUp, 0);
    return mesh;
}

Mesh PlaneMesh() {
    Mesh mesh;
    AddFace(mesh, kUp, kForward, 0);
    return mesh;
}

Mesh CubeMesh() {
    Mesh mesh;
    for (const Vec3& side : {kRight, -kRight, kForward, -kForward}) AddFace(mesh, side, kUp, 0.5f);
    // `up` must not be parallel to the normal, so top and bottom take kForward.
    for (const Vec3& side : {kUp, -kUp}) AddFace(mesh, side, kForward, 0.5f);
    return mesh;
}

Mesh SphereMesh(int rings) {
    Mesh mesh;
    mesh.parts.resize(1);
    // The last column repeats the first with u = 1, so that the texture closes at the seam. With 2
    // rings there are 5 columns in 3 rows, which makes 15 vertices and 16 triangles. `rings` must
    // be at least 1, as it divides below.
    const int columns = 2 * rings + 1;
    for (int ring = 0; ring <= rings; ++ring) {
        for (int column = 0; column < columns; ++column) {
            const Vec2 uv = Vec2(column, ring) / Vec2(columns - 1, rings);
            const Vec3 normal = Euler(90 - 180 * uv.y, -360 * uv.x, 0) * kForward;
            mesh.positions.push_back(normal / 2.0f);
            mesh.normals.push_back(normal);
            mesh.uvs.push_back(uv);
            // The last row and column only close the quads before them and begin none.
            if (ring == rings || column == columns - 1) continue;
            for (const int step : {0, columns, columns + 1, 0, columns + 1, 1}) {
                mesh.parts[0].indices.push_back(ring * columns + column + step);
            }
        }
    }
    return mesh;
}

// Copies each vertex in use once per call: the indices 7, 8, 9, 7, 9, 10 add four vertices. Every
// attribute gets an entry, so the merged arrays stay parallel. `merged` must already have a part,
// and the triangles go to its first.
void AppendTriangles(Mesh& merged, const Mesh& source, const std::vector<std::uint32_t>& indices, const Mat4& matrix) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(matrix)));
    std::vector<std::optional<std::uint32_t>> moved(source.positions.size());
    std::vector<std::uint32_t>& triangles = merged.parts.front().indices;
    for (const std::uint32_t index : indices) {
        if (!moved.at(index)) {
            moved[index] = static_cast<std::uint32_t>(merged.positions.size());
            merged.positions.push_back(TransformPoint(matrix, source.positions[index]));
            merged.normals.push_back(Normalized(forNormals * AtOr(source.normals, index, kUp)));
            merged.uvs.push_back(AtOr(source.uvs, index, {}));
            merged.uvs2.push_back(AtOr(source.uvs2, index, {}));
            merged.colors.push_back(AtOr(source.colors, index, kWhite));
        }
        triangles.push_back(*moved[index]);
    }
    // A mirroring matrix turns the triangles inside out. Reversing all the new indices flips each
    // one back, provided that they come in whole triples: a, b, c, d, e, f becomes f, e, d, c, b,
    // a.
    if (glm::determinant(matrix) < 0) std::reverse(triangles.end() - std::ssize(indices), triangles.end());
}

}  // namespace marvek
