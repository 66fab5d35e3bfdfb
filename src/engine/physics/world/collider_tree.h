#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/world/collider_proxy.h"

namespace marvek::physics {

/// Finds colliders by their bounds. The fixed and the mobile ones have a tree each, so that the large one lies still.
/// The order in which they are visited means nothing.
class ColliderTree {
public:
    void Update(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);

    /// Worth its time after a scene's colliders have come in.
    void Rebalance();
    int FixedCount() const { return fixed_.m_leaves; }

    template <class Visit>
    void ForEachFixedIn(const Bounds& box, Visit visit) const {
        Walk(fixed_.m_root, Overlapping{box}, visit);
    }

    template <class Visit>
    void ForEachMobileIn(const Bounds& box, Visit visit) const {
        Walk(mobile_.m_root, Overlapping{box}, visit);
    }

    template <class Visit>
    void ForEachIn(const Bounds& box, Visit visit) const {
        ForEachFixedIn(box, visit);
        ForEachMobileIn(box, visit);
    }

    /// `visit` may shorten `length`.
    template <class Visit>
    void ForEachAlong(const Ray& ray, const float& length, Visit visit) const {
        constexpr float kFar = 1e9f;  // m
        const Bounds reach = Swept({ray.origin, ray.origin}, ray.direction * std::min(length, kFar));
        const auto crosses = [&](const Bounds& box) { return Overlap(reach, box) && !Clip(ray, length, box).Empty(); };
        Walk(fixed_.m_root, crosses, visit);
        Walk(mobile_.m_root, crosses, visit);
    }

private:
    struct Overlapping {
        const Bounds& box;
        bool operator()(const Bounds& other) const { return Overlap(box, other); }
    };

    template <class Test, class Visit>
    static void Walk(const btDbvtNode* node, const Test& test, Visit& visit) {
        for (; node && test({FromBullet(node->volume.Mins()), FromBullet(node->volume.Maxs())});
             node = node->childs[1]) {
            if (node->isleaf()) {
                ColliderProxy& proxy = *static_cast<ColliderProxy*>(node->data);
                if (test(proxy.bounds)) visit(proxy);
                return;
            }
            Walk(node->childs[0], test, visit);
        }
    }

    btDbvt& TreeOf(const ColliderProxy& proxy) { return proxy.leafIsMobile ? mobile_ : fixed_; }

    btDbvt fixed_;
    btDbvt mobile_;
};

}  // namespace marvek::physics
