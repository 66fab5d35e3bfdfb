/*
 * Holds a mesh in one vertex array: interleaved vertices, the indices of all parts end to end and,
 * for skinned meshes, joints and weights in a buffer of their own. The constructor fixes the
 * layout. `Bind` uploads when the mesh's version differs from `version_`, and must come before
 * `Draw`, which relies on the bound array. `partStarts_` tells `Draw` where each part's indices
 * lie, and is empty if the mesh was refused.
 */
#include "engine/render/gl/gpu_mesh.h"

#include "engine/render/draw_queue.h"

namespace marvek {
namespace {

// The defaults stand in where a mesh's lists are short or absent: a normal that points up, texture
// coordinates of zero and opaque white.
struct Vertex {
    Vec3 position;
    Vec3 normal = kUp;
    Vec2 uv;
    Vec2 uv2;
    Color32 color{255, 255, 255, 255};
};

struct Attribute {
    GLint size;
    GLenum type;
    std::size_t offset;
};

// The place in the table is the attribute's location. The instance attributes follow from 5 on,
// and joints and weights after them, so a new row shifts them all and the shaders have to follow.
constexpr Attribute kAttributes[] = {
    {3, GL_FLOAT, offsetof(Vertex, position)},
    {3, GL_FLOAT, offsetof(Vertex, normal)},
    {2, GL_FLOAT, offsetof(Vertex, uv)},
    {2, GL_FLOAT, offsetof(Vertex, uv2)},
    {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
};

constexpr GLuint kFirstInstanceAttribute = std::size(kAttributes);
constexpr GLuint kInstanceAttributes = sizeof(DrawQueue::Instance) / sizeof(Vec4);

const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

std::vector<Vertex> Interleave(const Mesh& mesh) {
    std::vector<Vertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        if (i < mesh.normals.size()) vertices[i].normal = mesh.normals[i];
        if (i < mesh.uvs.size()) vertices[i].uv = mesh.uvs[i];
        if (i < mesh.uvs2.size()) vertices[i].uv2 = mesh.uvs2[i];
        if (i < mesh.colors.size()) vertices[i].color = ToColor32(mesh.colors[i]);
    }
    return vertices;
}

}  // namespace

GpuMesh::GpuMesh() {
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    for (GLuint location = 0; const auto& [size, type, offset] : kAttributes) {
        glEnableVertexAttribArray(location);
        // Bytes are normalised, so a colour channel of 255 reaches the shader as 1.
        glVertexAttribPointer(location++, size, type, type != GL_FLOAT, sizeof(Vertex), BufferOffset(offset));
    }
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
}

void GpuMesh::Bind(const Mesh& mesh) {
    glBindVertexArray(array_);
    if (version_ != mesh.Version()) Upload(mesh);
}

void GpuMesh::Upload(const Mesh& mesh) {
    // The first upload finds `version_` empty and is marked static; a later one shows that the
    // mesh changes, and is marked dynamic. The version is stored even if the mesh is refused
    // below, so the fault is reported once per version.
    const GLenum usage = std::exchange(version_, mesh.Version()) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    std::vector<std::uint32_t> indices;
    partStarts_ = {0};
    for (const Mesh::Part& part : mesh.parts) {
        indices.insert(indices.end(), part.indices.begin(), part.indices.end());
        partStarts_.push_back(indices.size());
    }
    if (!indices.empty() && std::ranges::max(indices) >= mesh.positions.size()) {
        partStarts_.clear();
        return ReportFault(fmt::format("a triangle of the mesh \"{}\" uses a vertex that it does not have", mesh.name));
    }

    const std::vector<Vertex> vertices = Interleave(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), usage);
    // The index buffer's binding belongs to the vertex array, so it needs no bind here as long as
    // `Bind` has bound `array_`.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), usage);
    if (mesh.influences.size() == vertices.size() && !mesh.joints.empty()) UploadInfluences(mesh);
}

// In a buffer of their own, so that rigid meshes do not pay for them.
void GpuMesh::UploadInfluences(const Mesh& mesh) {
    using Influence = Mesh::Influence;
    constexpr GLuint kJoints = kFirstInstanceAttribute + kInstanceAttributes, kWeights = kJoints + 1;
    glBindBuffer(GL_ARRAY_BUFFER, influences_);
    glBufferData(GL_ARRAY_BUFFER, std::span(mesh.influences).size_bytes(), mesh.influences.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kJoints);
    glEnableVertexAttribArray(kWeights);
    // Not normalised: joint 7 arrives as 7.0 in a float attribute, so it can still serve as an
    // index.
    glVertexAttribPointer(kJoints, 4, GL_UNSIGNED_BYTE, false, sizeof(Influence),
                          BufferOffset(offsetof(Influence, joints)));
    glVertexAttribPointer(kWeights, 4, GL_FLOAT, false, sizeof(Influence), BufferOffset(offsetof(Influence, weights)));
}

int GpuMesh::Draw(int part, GLuint instances, std::size_t first, std::size_t count) const {
    if (part < 0 || part + 1 >= std::ssize(partStarts_)) return 0;
    // This version of GL cannot begin at an instance other than the first, so the attributes are moved there.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, false, sizeof(DrawQueue::Instance),
                              BufferOffset(first * sizeof(DrawQueue::Instance) + i * sizeof(Vec4)));
    }
    // With starts of 0, 6 and 9, part 1 takes 9 - 6 = 3 indices, beginning at byte 24.
    const std::size_t indexCount = partStarts_[part + 1] - partStarts_[part];
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                            BufferOffset(partStarts_[part] * sizeof(std::uint32_t)), count);
    return static_cast<int>(indexCount / 3 * count);
}

}  // namespace marvek
