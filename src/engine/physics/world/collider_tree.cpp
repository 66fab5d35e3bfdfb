#include "engine/physics/world/collider_tree.h"

namespace marvek::physics {
namespace {

/// How far a mobile collider may go before it is sorted in again, m.
constexpr float kSlack = 1;

}  // namespace

void ColliderTree::Update(ColliderProxy& proxy) {
    btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(proxy.bounds.min), ToBullet(proxy.bounds.max));
    if (proxy.leafIsMobile != proxy.mobile) Remove(proxy);
    if (proxy.leaf) {
        TreeOf(proxy).update(proxy.leaf, volume, proxy.mobile ? kSlack : 0.0f);
    } else {
        proxy.leafIsMobile = proxy.mobile;
        proxy.leaf = TreeOf(proxy).insert(volume, &proxy);
    }
}

void ColliderTree::Remove(ColliderProxy& proxy) {
    if (proxy.leaf) TreeOf(proxy).remove(std::exchange(proxy.leaf, nullptr));
}

void ColliderTree::Rebalance() {
    constexpr int kLeavesPairedExhaustively = 8;
    fixed_.optimizeTopDown(kLeavesPairedExhaustively);
}

}  // namespace marvek::physics
