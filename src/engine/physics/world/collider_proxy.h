#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/world/shape.h"

struct btDbvtNode;

namespace marvek::physics {

class Body;
class World;

/// A running collider as the simulation sees it. Writes to the scene only mark it; `Refresh` catches up with them.
class ColliderProxy {
public:
    /// What may be out of date, besides the pose, the layer and the trigger switches, which are always read anew.
    enum Stale : unsigned { kPose = 0, kShape = 1, kBody = 2 };

    ColliderProxy(World& world, Collider& collider);

    /// Null unless the collider is running.
    static ColliderProxy* Of(const Collider& collider) { return collider.proxy_.get(); }

    void Invalidate(Stale what);
    void Refresh();

    /// Moves it along with its simulated body.
    void Follow(const Pose& bodyPose) { Place(Apply(bodyPose, inBody)); }

    /// Leaves its body.
    void Detach();

    std::uint64_t Serial() const { return collider.Serial(); }

    /// Whether forces move it. Such a collider is always convex.
    bool Simulated() const;

    /// Null when it collides as a convex shape.
    const MeshShape* Triangles() const { return trigger || Simulated() ? nullptr : shape->Triangles(); }

    World& world;
    Collider& collider;
    Body* body = nullptr;
    std::unique_ptr<Shape> shape;  ///< without one it is in no tree
    Pose inBody;
    Pose pose;
    Bounds bounds;
    int layer = 0;
    bool trigger = false;
    bool meetsTriggers = true;

    /// It has had a body or been moved. Two colliders that are not mobile never meet.
    bool mobile = false;

    /// Since the last step it was changed by other means than the simulation, so its contact points are void.
    bool disturbed = false;

    int staleSlot = -1;    ///< in the world's list of colliders to refresh
    int stirredSlot = -1;  ///< in its list of those placed anew since the last step
    btDbvtNode* leaf = nullptr;
    bool leafIsMobile = false;

private:
    void Rebind();
    void Reshape(const Vec3& scale);
    void Place(const Pose& place);

    unsigned stale_ = kShape | kBody;
    Vec3 scale_;
};

}  // namespace marvek::physics
