#pragma once

#include "engine/core/log.h"
#include "engine/physics/raycast.h"

/// What the two authoring tools that plan forests share.
namespace marvek {

/// Each tool runs one full delete pass this many times when asked for a brutal delete.
inline constexpr int kBrutalDeletePasses = 100;

/// The name of the material that a ray met there: of the sub-mesh of the triangle for a mesh, of the first slot for a
/// box, empty otherwise. What is missing for a name is said once to `warnings`, and the name is then empty.
std::string MaterialNameFromHit(const RayHit& hit, WarningOnce& warnings);

/// Positive when `targetDir` lies to the right of `fwd` about `up`, negative to its left; not reduced to its sign.
float AngleDir(const Vec3& fwd, const Vec3& targetDir, const Vec3& up);

/// Straight down onto what lies under `point`, from `above` metres over it.
std::optional<RayHit> DownOnto(const Vec3& point, float above, float length, LayerMask layers);

/// Destroys every child of `parent` at once, so that the same frame sees it empty.
void DestroyChildrenNow(Object& parent);

/// A tool plants when `Trees` is set and clears when it is no longer; a brutal delete clears over and over.
template <class Tool>
void FollowForestRequests(Tool& tool) {
    if (tool.Trees != tool.TreesCreated) {
        tool.TreesCreated = tool.Trees;
        if (tool.Trees) {
            tool.CreateTrees();
        } else {
            tool.DeleteTrees();
        }
    }
    if (tool.BrutalDeleteAllTrees) {
        tool.BrutalDeleteAllTrees = false;
        for (int pass = 0; pass < kBrutalDeletePasses; ++pass) tool.DeleteTrees();
    }
}

}  // namespace marvek
