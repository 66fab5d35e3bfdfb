/*
 * Keeps a sorted list of collider pairs up to date and turns it into solver contacts and reports.
 * `Update` looks up the neighbours of stirred colliders, tests the pairs they are in, announces
 * those that touch or have just ended, then drops those no longer near. The marks for stirred and
 * disturbed are cleared only after the tests that read them, and an ended pair stays listed until
 * its end is announced. `first` and `second` may trade places in a test, but the key stays the
 * same.
 */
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

// Takes the deepest points first, a penetration being a negative distance: of -0.01, 0.002 and
// -0.03 the last one leads. `Announce` measures the velocity at that first point.
void DescribePoints(const Patches& patches, Report& report) {
    std::array<const btManifoldPoint*, Patches::kMostPoints> points;
    auto end = points.begin();
    patches.ForEachPoint([&end](const btManifoldPoint& point) { *end++ = &point; });
    while (end != points.begin() && report.pointCount < Count(report.points)) {
        const auto deepest = std::ranges::min_element(points.begin(), end, {}, &btManifoldPoint::m_distance1);
        report.points[report.pointCount++] = {FromBullet((*deepest)->m_positionWorldOnB),
                                              FromBullet((*deepest)->m_normalWorldOnB)};
        *deepest = *--end;
    }
}

}  // namespace

Touches::Touches(World& world, btCollisionDispatcher& dispatcher) : world_(world), dispatcher_(dispatcher) {
    immovable_.setCollisionShape(NoShape());
    immovable_.forceActivationState(ISLAND_SLEEPING);
    constexpr int kUsualPairs = 256;
    pairs_.reserve(kUsualPairs);
}

// Either order of the arguments gives the same key: serials 7 and 3 make 3, 7. A collider that
// becomes a trigger gets new keys, so its old pairs are not found near again and end.
Touches::Key Touches::KeyOf(const ColliderProxy& a, const ColliderProxy& b) {
    return {std::min(a.Serial(), b.Serial()), std::max(a.Serial(), b.Serial()), a.trigger || b.trigger};
}

void Touches::Update() {
    const auto stirred = [this](const Pair& pair) {
        return world_.stirred.Has(*pair.first) || world_.stirred.Has(*pair.second);
    };
    // A pair with neither side stirred stays near as it is; the others have to be found again
    // below.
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
    // A fixed collider asks for mobile ones only. When both sides have stirred, the second search
    // finds the pair by its key.
    collider.mobile ? world_.tree.ForEachIn(collider.bounds, meet) : world_.tree.ForEachMobileIn(collider.bounds, meet);
}

void Touches::Test(Pair& pair) {
    const bool disturbed = pair.first->disturbed || pair.second->disturbed;
    const bool touched = pair.touching;
    if (!pair.near) {
        // This comes before `touching` is cleared, since `DropPoints` wakes the two only if they
        // touched.
        DropPoints(pair);
        pair.touching = false;
    } else if (pair.Trigger()) {
        if (pair.first->Triangles()) std::swap(pair.first, pair.second);
        pair.touching = Intersect(*pair.first, *pair.second);
    } else {
        if (disturbed) pair.patches.Clear();
        pair.touching = FindPoints(pair);
    }
    // A sleeping body has to react when what it touches is disturbed, whether the touch is lost,
    // new or still there.
    if (disturbed && !pair.Trigger() && (touched || pair.touching)) {
        Wake(*pair.first);
        Wake(*pair.second);
    }
}

bool Touches::FindPoints(Pair& pair) {
    if (!pair.patches.IsOpen()) {
        // Without a trigger, `MayMeet` requires a simulated side, and that side goes first. The
        // swap has to precede `Open`, which is given the bodies in this order.
        if (!pair.first->Simulated()) std::swap(pair.first, pair.second);
        pair.patches.Open(dispatcher_, SolverBodyOf(*pair.first), SolverBodyOf(*pair.second));
    }
    Collide(*pair.first, *pair.second, pair.patches);

    const SurfaceMaterial& a = SurfaceOf(*pair.first);
    const SurfaceMaterial& b = SurfaceOf(*pair.second);
    bool any = false;
    pair.patches.ForEachPoint([&](btManifoldPoint& point) {
        // Frictions of 0.4 and 0.9 give 0.6, and a single 0 makes the contact frictionless. Of the
        // two bouncinesses the greater counts.
        point.m_combinedFriction = std::sqrt(a.friction * b.friction);
        point.m_combinedRestitution = std::max(a.bounciness, b.bounciness);
        any = true;
    });
    return any;
}

void Touches::Announce(Pair& pair) {
    // Compares with what was last announced: false then true begins, true twice stays, true then
    // false ends, and false twice says nothing.
    const bool reported = std::exchange(pair.reported, pair.touching);
    if (!reported && !pair.touching) return;
    const Report::Phase phase = !pair.touching ? Report::kEnd : reported ? Report::kStay : Report::kBegin;
    Report report{phase, pair.Trigger(), {SideOf(*pair.first), SideOf(*pair.second)}};
    DescribePoints(pair.patches, report);
    if (!pair.Trigger()) {
        const Vec3 place = report.pointCount > 0 ? report.points[0].point : pair.first->pose.position;
        report.relativeVelocity = VelocityAt(*pair.second, place) - VelocityAt(*pair.first, place);
    }
    world_.reports.Add(report);
}

std::optional<float> Touches::Approach(const ColliderProxy& a, const ColliderProxy& b, const Vec3& motion) const {
    const Key key = KeyOf(a, b);
    const auto pair = std::ranges::lower_bound(pairs_, key, {}, &Pair::key);
    if (pair == pairs_.end() || pair->key != key || !pair->touching) return {};
    // Bullet's normal points from the second to the first, so the motion is turned into the
    // first's: (0, -0.2, 0) against a normal of (0, 1, 0) approaches by 0.2. Moving apart gives 0,
    // which callers can tell from empty.
    const btVector3 away = ToBullet(pair->first == &a ? motion : -motion);
    float approach = 0;
    pair->patches.ForEachPoint(
        [&](const btManifoldPoint& point) { approach = std::max(approach, -away.dot(point.m_normalWorldOnB)); });
    return approach;
}

void Touches::DropPoints(const ColliderProxy& collider) {
    for (Pair& pair : pairs_) {
        if (pair.Has(collider)) DropPoints(pair);
    }
}

void Touches::DropPoints(Pair& pair) {
    if (!pair.patches.IsOpen()) return;
    pair.patches.Close();
    if (!pair.touching) return;
    Wake(*pair.first);
    Wake(*pair.second);
}

void Touches::Remove(const ColliderProxy& collider, bool report) {
    for (Pair& pair : pairs_) {
        if (!pair.Has(collider)) continue;
        DropPoints(pair);
        pair.touching = false;
        // A touch that was never announced has no end to report either.
        if (report) Announce(pair);
    }
    std::erase_if(pairs_, [&collider](const Pair& pair) { return pair.Has(collider); });
}

const btCollisionObject& Touches::SolverBodyOf(const ColliderProxy& collider) const {
    return collider.body ? collider.body->rigid : immovable_;
}

}  // namespace marvek::physics
