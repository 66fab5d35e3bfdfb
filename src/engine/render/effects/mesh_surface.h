#pragma once

#include "engine/assets/mesh.h"
#include "engine/core/random.h"

namespace marvek {

/// Picks places on a mesh, evenly by area. The mesh must stay as it is meanwhile.
class MeshSurface {
public:
    explicit MeshSurface(const Mesh& mesh);

    bool Empty() const { return triangles_.empty(); }

    /// A point, and the way in which the surface faces there.
    Ray Pick(Random& random) const;

private:
    struct Triangle {
        float areaSoFar;
        const std::uint32_t* indices;
    };

    const Mesh& mesh_;
    std::vector<Triangle> triangles_;
};

}  // namespace marvek
