/*
 * Sorts the contact points of two bodies into manifolds by the direction of their normals, so that
 * points on differing faces do not crowd each other out. Open() must come first: it takes the
 * first manifold, from which later ones get their bodies. Close() hands them back to the
 * dispatcher.
 */
#include "engine/physics/world/patches.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/checked.h"

namespace marvek::physics {

void Patches::Open(btDispatcher& dispatcher, const btCollisionObject& first, const btCollisionObject& second) {
    dispatcher_ = &dispatcher;
    manifolds_[count_++] = dispatcher.getNewManifold(&first, &second);
}

void Patches::Close() {
    while (count_ > 0) dispatcher_->releaseManifold(manifolds_[--count_]);
}

void Patches::Clear() {
    for (int i = 0; i < count_; ++i) manifolds_[i]->clearManifold();
}

void Patches::Refresh() {
    for (int i = 0; i < count_; ++i) {
        manifolds_[i]->refreshContactPoints(First().getBody0()->getWorldTransform(),
                                            First().getBody1()->getWorldTransform());
    }
}

btPersistentManifold& Patches::For(const btVector3& normal) {
    constexpr float kAlike = 0.9f;  // the cosine of 25 degrees
    const auto fit = [&](const btPersistentManifold* manifold) {
        return manifold->getNumContacts() == 0 ? kAlike : manifold->getContactPoint(0).m_normalWorldOnB.dot(normal);
    };
    // An empty manifold scores just 0.9, so a better match wins over it, yet it is used before a
    // new one is opened. With all places taken, the closest serves, however poor.
    btPersistentManifold* best = *std::ranges::max_element(manifolds_.begin(), manifolds_.begin() + count_, {}, fit);
    if (fit(best) >= kAlike || count_ == Count(manifolds_)) return *best;
    return *(manifolds_[count_++] = dispatcher_->getNewManifold(First().getBody0(), First().getBody1()));
}

}  // namespace marvek::physics
