#pragma once

#include "engine/physics/world/collider_tree.h"
#include "engine/physics/world/dynamics.h"
#include "engine/physics/world/joints.h"
#include "engine/physics/world/touches.h"
#include "engine/physics/world/work_list.h"

namespace marvek::physics {

/// The simulation's mirror of the scene, and the order of a step.
class World {
    Dynamics dynamics_;  // first, since the parts below use it

public:
    World();

    void Add(Body& body);
    void Remove(Body& body);
    void Remove(ColliderProxy& collider);

    /// Catches up with what was written to the scene.
    void Sync() {
        if (!movedBodies.Empty() || !staleColliders.Empty() || !staleMasses.Empty()) CatchUp();
    }

    void Step();

    /// Puts the bodies' objects `blend` of the way through the latest step.
    void Show(float blend);

    /// True while the poses that are being written are the simulation's own.
    bool Showing() const { return showing_; }

    /// After a body has been given another parent.
    void InvalidateOrder() { ordered_ = false; }

    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    bool MayMeet(const ColliderProxy& a, const ColliderProxy& b) const;

    Vec3 gravity;
    ColliderTree tree;
    Reports reports;
    Touches touches{*this, dynamics_.dispatcher};
    Joints joints{dynamics_};

    WorkList<Body, &Body::movedSlot> movedBodies;
    WorkList<Body, &Body::massSlot> staleMasses;
    WorkList<ColliderProxy, &ColliderProxy::staleSlot> staleColliders;
    WorkList<ColliderProxy, &ColliderProxy::stirredSlot> stirred;

private:
    void CatchUp();
    void StopAtObstacles(Body& body);

    std::array<LayerMask, Layer::kCount> layerPairs_;
    std::vector<Body*> bodies_;  ///< when ordered, parents before children, whose objects they move
    bool ordered_ = true;
    bool showing_ = false;
};

}  // namespace marvek::physics
