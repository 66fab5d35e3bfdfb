#include "engine/physics/world/touches.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/physics/world/narrow_phase.h"
#include "engine/physics/world/world.h"

namespace marvek::physics {
namespace {

const SurfaceMaterial& SurfaceOf(const ColliderProxy& proxy) {
    static const SurfaceMaterial plain;
    return proxy.collider.material ? *proxy.collider.material : plain;
}

Report::Side SideOf(const ColliderProxy& proxy) {
    return {&proxy.collider, proxy.body ? &proxy.body->component : nullptr};
}

Vec3 VelocityAt(const ColliderProxy& proxy, const Vec3& point) {
    return proxy.body ? proxy.body->VelocityAt(point) : Vec3();
}

void Wake(const ColliderProxy& proxy) {
    if (proxy.body) proxy.body->Wake();
}

void DescribePoints(const btPersistentManifold& manifold, Report& report) {
    float deepest = kInfinity;
    report.pointCount = manifold.getNumContacts();
    for (int i = 0; i < report.pointCount; ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        report.points[i] = {FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB)};
        if (point.getDistance() >= deepest) continue;
        deepest = point.getDistance();
        std::swap(report.points[0], report.points[i]);
    }
}

}  // namespace

Touches::Touches(World& world, btCollisionDispatcher& dispatcher) : world_(world), dispatcher_(dispatcher) {
    immovable_.setCollisionShape(NoShape());
    immovable_.forceActivationState(ISLAND_SLEEPING);
    constexpr int kUsualPairs = 256;
    pairs_.reserve(kUsualPairs);
}

Touches::Key Touches::KeyOf(const ColliderProxy& a, const ColliderProxy& b) {
    return {std::min(a.Serial(), b.Serial()), std::max(a.Serial(), b.Serial()), a.trigger || b.trigger};
}

void Touches::Update() {
    const auto stirred = [this](const Pair& pair) {
        return world_.stirred.Has(*pair.first) || world_.stirred.Has(*pair.second);
    };
    for (Pair& pair : pairs_) pair.near = !stirred(pair);
    world_.stirred.ForEach([this](ColliderProxy& collider) { FindNeighbours(collider); });
    for (Pair& pair : pairs_) {
        if (stirred(pair)) Test(pair);
    }
    world_.stirred.Drain([](ColliderProxy& collider) { collider.disturbed = false; });

    // Ends come first, so that one who goes from one zone into the next is left inside the new one.
    for (const bool touching : {false, true}) {
        for (Pair& pair : pairs_) {
            if (pair.touching == touching) Announce(pair);
        }
    }
    std::erase_if(pairs_, [](const Pair& pair) { return !pair.near; });
}

void Touches::FindNeighbours(ColliderProxy& collider) {
    if (!collider.shape) return;
    const auto meet = [&](ColliderProxy& other) {
        if (!world_.MayMeet(collider, other)) return;
        const Key key = KeyOf(collider, other);
        auto pair = std::ranges::lower_bound(pairs_, key, {}, &Pair::key);
        if (pair == pairs_.end() || pair->key != key) pair = pairs_.insert(pair, {key, &collider, &other});
        pair->near = true;
    };
    collider.mobile ? world_.tree.ForEachIn(collider.bounds, meet) : world_.tree.ForEachMobileIn(collider.bounds, meet);
}

void Touches::Test(Pair& pair) {
    const bool disturbed = pair.first->disturbed || pair.second->disturbed;
    const bool touched = pair.touching;
    if (!pair.near) {
        DropPoints(pair);
        pair.touching = false;
    } else if (pair.Trigger()) {
        if (pair.first->Triangles()) std::swap(pair.first, pair.second);
        pair.touching = Intersect(*pair.first, *pair.second);
    } else {
        if (disturbed && pair.manifold) pair.manifold->clearManifold();
        pair.touching = FindPoints(pair);
    }
    if (disturbed && !pair.Trigger() && (touched || pair.touching)) {
        Wake(*pair.first);
        Wake(*pair.second);
    }
}

bool Touches::FindPoints(Pair& pair) {
    if (!pair.manifold) {
        if (!pair.first->Simulated()) std::swap(pair.first, pair.second);
        pair.manifold = dispatcher_.getNewManifold(SolverBodyOf(*pair.first), SolverBodyOf(*pair.second));
    }
    Collide(*pair.first, *pair.second, *pair.manifold);

    const SurfaceMaterial& a = SurfaceOf(*pair.first);
    const SurfaceMaterial& b = SurfaceOf(*pair.second);
    for (int i = 0; i < pair.manifold->getNumContacts(); ++i) {
        btManifoldPoint& point = pair.manifold->getContactPoint(i);
        point.m_combinedFriction = std::sqrt(a.friction * b.friction);
        point.m_combinedRestitution = std::max(a.bounciness, b.bounciness);
    }
    return pair.manifold->getNumContacts() > 0;
}

void Touches::Announce(Pair& pair) {
    const bool reported = std::exchange(pair.reported, pair.touching);
    if (!reported && !pair.touching) return;
    const Report::Phase phase = !pair.touching ? Report::kEnd : reported ? Report::kStay : Report::kBegin;
    Report report{phase, pair.Trigger(), {SideOf(*pair.first), SideOf(*pair.second)}};
    if (pair.touching && pair.manifold) DescribePoints(*pair.manifold, report);
    if (!pair.Trigger()) {
        const Vec3 place = report.pointCount > 0 ? report.points[0].point : pair.first->pose.position;
        report.relativeVelocity = VelocityAt(*pair.second, place) - VelocityAt(*pair.first, place);
    }
    world_.reports.Add(report);
}

bool Touches::InContact(const ColliderProxy& a, const ColliderProxy& b) const {
    const Key key = KeyOf(a, b);
    const auto pair = std::ranges::lower_bound(pairs_, key, {}, &Pair::key);
    return pair != pairs_.end() && pair->key == key && pair->touching;
}

void Touches::DropPoints(const ColliderProxy& collider) {
    for (Pair& pair : pairs_) {
        if (pair.Has(collider)) DropPoints(pair);
    }
}

void Touches::DropPoints(Pair& pair) {
    if (!pair.manifold) return;
    dispatcher_.releaseManifold(std::exchange(pair.manifold, nullptr));
    if (!pair.touching) return;
    Wake(*pair.first);
    Wake(*pair.second);
}

void Touches::Remove(const ColliderProxy& collider, bool report) {
    for (Pair& pair : pairs_) {
        if (!pair.Has(collider)) continue;
        DropPoints(pair);
        pair.touching = false;
        if (report) Announce(pair);
    }
    std::erase_if(pairs_, [&collider](const Pair& pair) { return pair.Has(collider); });
}

const btCollisionObject* Touches::SolverBodyOf(const ColliderProxy& collider) const {
    return collider.body ? &collider.body->rigid : &immovable_;
}

}  // namespace marvek::physics
