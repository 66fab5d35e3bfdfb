#pragma once

#include "engine/assets/mesh.h"
#include "engine/render/gl/gl_object.h"

namespace marvek {

/// A mesh on the graphics card. Its attribute locations are those of Shaders/Include/Common.
class GpuMesh {
public:
    GpuMesh();

    /// Binds it, after uploading `mesh` if that has changed.
    void Bind(const Mesh& mesh);

    /// Draws copies of one part, placed by the `DrawQueue::Instance`s in `instances`. Returns the triangles drawn.
    int Draw(int part, GLuint instances, std::size_t first, std::size_t count) const;

private:
    void Upload(const Mesh& mesh);
    void UploadInfluences(const Mesh& mesh);

    GlVertexArray array_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GlBuffer influences_;
    std::vector<std::size_t> partStarts_;  ///< with the end of the last
    std::optional<std::uint32_t> version_;
};

}  // namespace marvek
