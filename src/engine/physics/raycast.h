#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace marvek {

/// Every layer but the one for what rays are to pass through.
inline constexpr LayerMask kDefaultRayLayers = kAllLayers & ~MaskOf(Layer::kNoIteraction);

struct RayHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Ref<Collider> collider;
    Asset<SurfaceMaterial> material;  ///< the collider's; null for the default surface
    int triangle = -1;                ///< of a mesh collider, counted through all submeshes
};

enum class Triggers { Hit, Ignore };

/// The nearest collider on one of `layers`. The direction may have any length but zero. A ray sees colliders made or
/// moved a moment ago, and skips one that holds its origin.
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask layers = kAllLayers,
                              Triggers triggers = Triggers::Hit);

/// The first hit on each collider along the ray, nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, LayerMask layers = kAllLayers,
                               Triggers triggers = Triggers::Hit);

}  // namespace marvek
