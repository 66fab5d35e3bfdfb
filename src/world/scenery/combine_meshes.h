#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// Merges the meshes of its tree into one mesh on its own object, so that they take one draw call, and switches the
/// objects that carried them off. The merged mesh is in world coordinates: the object should stand at the origin
/// unturned and unscaled.
class CombineMeshes : public Component {
public:
    void OnStart() override;
};

}  // namespace marvek
