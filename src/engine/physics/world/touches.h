#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/world/collider_proxy.h"
#include "engine/physics/world/patches.h"
#include "engine/physics/world/reports.h"

class btCollisionDispatcher;

namespace marvek::physics {

/// The pairs of colliders that are near each other: their contact points for the solver, and whether they touch.
class Touches {
public:
    Touches(World& world, btCollisionDispatcher& dispatcher);

    /// Before a step: looks at the colliders that have stirred, and at no others.
    void Update();

    /// How far `motion` takes `a` into `b` where the latest `Update` found them in contact; empty when it did not.
    std::optional<float> Approach(const ColliderProxy& a, const ColliderProxy& b, const Vec3& motion) const;

    /// Forgets the contact points of a collider that changes its body. What it touches hears nothing of it.
    void DropPoints(const ColliderProxy& collider);

    /// Ends all that a collider has a part in.
    void Remove(const ColliderProxy& collider, bool report);

private:
    /// The serials of the two, the lower first, and whether either is a trigger.
    using Key = std::tuple<std::uint64_t, std::uint64_t, bool>;

    struct Pair {
        Key key;
        ColliderProxy* first;  ///< convex
        ColliderProxy* second;
        Patches patches;
        bool near = true;
        bool touching = false;
        bool reported = false;  ///< as touching

        bool Trigger() const { return std::get<bool>(key); }
        bool Has(const ColliderProxy& collider) const { return first == &collider || second == &collider; }
    };

    static Key KeyOf(const ColliderProxy& a, const ColliderProxy& b);

    void FindNeighbours(ColliderProxy& collider);
    void Test(Pair& pair);
    bool FindPoints(Pair& pair);
    void DropPoints(Pair& pair);
    void Announce(Pair& pair);
    const btCollisionObject& SolverBodyOf(const ColliderProxy& collider) const;

    World& world_;
    btCollisionDispatcher& dispatcher_;
    btCollisionObject immovable_;  ///< stands in the solver for every collider without a body
    std::vector<Pair> pairs_;      ///< in order of key, which is the order of their callbacks
};

}  // namespace marvek::physics
