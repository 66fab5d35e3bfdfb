#pragma once

#include "engine/physics/world/collider_proxy.h"
#include "engine/physics/world/patches.h"

/// Exact tests between two colliders whose bounds overlap. The first is always convex.
namespace marvek::physics {

bool Intersect(const ColliderProxy& convex, const ColliderProxy& other);

/// Brings the contact points in `patches`, whose bodies are those of the two colliders, up to date.
void Collide(const ColliderProxy& convex, const ColliderProxy& other, Patches& patches);

/// How deep a fast body goes into what it hits, at most, m: enough for the next step to find the contact.
inline constexpr float kImpactDepth = 0.04f;

/// The share of `motion` after which `convex` is `kImpactDepth` deep in `other`; 1 or more when it never is.
/// `touching` says that the solver already deals with the two where they meet now.
float FreeShare(const ColliderProxy& convex, const Vec3& motion, const ColliderProxy& other, bool touching);

}  // namespace marvek::physics
