#pragma once

#include <array>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

class btDispatcher;

namespace marvek::physics {

/// The contact points of two colliders, where the solver finds them. Each of Bullet's manifolds holds four, so there
/// is one for each direction: otherwise the points on a mesh's ground would crowd out those on its wall.
class Patches {
public:
    static constexpr int kMostPoints = 4 * MANIFOLD_CACHE_SIZE;

    bool IsOpen() const { return count_ > 0; }
    void Open(btDispatcher& dispatcher, const btCollisionObject& first, const btCollisionObject& second);
    void Close();

    void Clear();

    /// Moves the points with their bodies, and forgets those that have come apart.
    void Refresh();

    btPersistentManifold& First() const { return *manifolds_[0]; }

    /// Where a point with this normal belongs.
    btPersistentManifold& For(const btVector3& normal);

    template <class Visit>
    void ForEachPoint(Visit visit) const {
        for (int patch = 0; patch < count_; ++patch) {
            for (int i = 0; i < manifolds_[patch]->getNumContacts(); ++i) visit(manifolds_[patch]->getContactPoint(i));
        }
    }

private:
    btDispatcher* dispatcher_ = nullptr;
    std::array<btPersistentManifold*, kMostPoints / MANIFOLD_CACHE_SIZE> manifolds_{};
    int count_ = 0;
};

}  // namespace marvek::physics
