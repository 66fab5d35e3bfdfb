#include "engine/physics/world/world.h"

#include "engine/core/clock.h"
#include "engine/physics/world/narrow_phase.h"

namespace marvek::physics {
namespace {

/// So many new colliders are a scene that is loading.
constexpr int kManyColliders = 256;

/// A body that goes less far in a step gets through nothing, m.
constexpr float kSafeMotion = 2 * kImpactDepth;

int Depth(const Object& object) {
    return object.Parent() ? 1 + Depth(*object.Parent()) : 0;
}

/// A contact stops one point only, and the rest of the body swings on about it. It may come this much nearer in a step.
float PivotRoom(const ColliderProxy& collider) {
    const Vec3 half = collider.shape->bounds.Extents();
    return std::max(kSafeMotion, std::min({half.x, half.y, half.z}) / 2);
}

void Shorten(Body& body, float share) {
    body.freeShare = std::min(body.freeShare, share);
    for (Body* other : body.joined) {
        if (other->freeShare > share) Shorten(*other, share);
    }
}

}  // namespace

World::World() {
    layerPairs_.fill(kAllLayers);
}

void World::Add(Body& body) {
    body.world = this;
    body.Start();
    dynamics_.addRigidBody(&body.rigid, /*group=*/0, /*mask=*/0);
    bodies_.push_back(&body);
    InvalidateOrder();
    for (const Ref<Collider>& collider : body.Owner().GetAllInChildren<Collider>()) {
        if (ColliderProxy* proxy = ColliderProxy::Of(*collider)) proxy->Invalidate(ColliderProxy::kBody);
    }
}

void World::Remove(Body& body) {
    while (!body.colliders.empty()) {
        body.colliders.back()->Invalidate(ColliderProxy::kBody);
        body.colliders.back()->Detach();
    }
    joints.Release(body);
    movedBodies.Remove(body);
    staleMasses.Remove(body);
    dynamics_.removeRigidBody(&body.rigid);
    std::erase(bodies_, &body);
    body.rigid.clearForces();
    body.world = nullptr;
}

void World::Remove(ColliderProxy& collider) {
    // When the whole scene goes, nobody has left anything.
    touches.Remove(collider, /*report=*/!Scene::Get().Unloading());
    collider.Detach();
    tree.Remove(collider);
    staleColliders.Remove(collider);
    stirred.Remove(collider);
}

void World::CatchUp() {
    movedBodies.Drain([](Body& body) { body.ReadPose(); });

    // Colliders that come in rows, as scenes list them, would grow the tree into a chain.
    const int known = tree.FixedCount();
    if (staleColliders.Size() > kManyColliders) staleColliders.Shuffle();
    staleColliders.Drain([](ColliderProxy& collider) { collider.Refresh(); });
    if (tree.FixedCount() > 2 * known + kManyColliders) tree.Rebalance();

    staleMasses.Drain([](Body& body) { body.UpdateMass(); });
}

void World::Step() {
    Sync();
    for (Body* body : bodies_) body->Prepare(gravity);
    joints.Prepare();
    touches.Update();
    if (!bodies_.empty()) dynamics_.stepSimulation(kPhysicsStep, /*maxSubSteps=*/0);

    for (Body* body : bodies_) body->Advance();
    for (Body* body : bodies_) StopAtObstacles(*body);
    for (Body* body : bodies_) body->Finish();
    Show(1);
    reports.Deliver();
}

/// Ends a fast body's step just inside what it would hit. It keeps its velocity, for the next step's contact to take.
/// The colliders still stand where the step began.
void World::StopAtObstacles(Body& body) {
    if (!body.Awake() || LengthSquared(body.Motion()) < Square(kSafeMotion)) return;
    for (const ColliderProxy* collider : body.colliders) {
        if (collider->trigger || !collider->shape) continue;
        const auto sweep = [&](const ColliderProxy& other) {
            if (other.trigger || !MayMeet(*collider, other)) return;
            const Vec3 motion = body.Motion() - (other.Simulated() ? other.body->Motion() : Vec3());
            const std::optional<float> approach = touches.Approach(*collider, other, motion);
            float share = FreeShare(*collider, motion, other, approach.has_value());
            if (approach > kSafeMotion) share = std::min(share, PivotRoom(*collider) / *approach);
            Shorten(body, share);
            if (other.Simulated()) Shorten(*other.body, share);
        };
        const Bounds path = Swept(collider->bounds, body.Motion());
        tree.ForEachFixedIn(path, sweep);
        // Another body may be coming the other way; of the two, the faster finds the slower.
        tree.ForEachMobileIn(Grown(path, Length(body.Motion())), sweep);
    }
}

void World::Show(float blend) {
    Sync();
    if (!std::exchange(ordered_, true)) {
        std::ranges::sort(bodies_, {},
                          [](const Body* body) { return std::pair(Depth(body->Owner()), body->component.Serial()); });
    }
    showing_ = true;
    for (Body* body : bodies_) body->Show(blend);
    showing_ = false;
}

bool World::LayersCollide(int a, int b) const {
    if (!HasIndex(layerPairs_, b)) ThrowBadIndex(b, Layer::kCount);
    return At(layerPairs_, a) & MaskOf(b);
}

void World::SetLayersCollide(int a, int b, bool collide) {
    if (LayersCollide(a, b) == collide) return;
    layerPairs_[a] ^= MaskOf(b);
    if (a != b) layerPairs_[b] ^= MaskOf(a);
    // Every pair has a mobile side.
    tree.ForEachMobileIn({Vec3(-kInfinity), Vec3(kInfinity)}, [&](ColliderProxy& collider) {
        if (collider.layer == a || collider.layer == b) collider.Invalidate(ColliderProxy::kPose);
    });
}

bool World::MayMeet(const ColliderProxy& a, const ColliderProxy& b) const {
    if (&a == &b || (a.body && a.body == b.body) || !(layerPairs_[a.layer] & MaskOf(b.layer))) return false;
    if (a.body && std::ranges::count(a.body->joined, b.body) > 0) return false;
    if ((a.trigger && !b.meetsTriggers) || (b.trigger && !a.meetsTriggers)) return false;
    return a.trigger || b.trigger || a.Simulated() || b.Simulated();
}

}  // namespace marvek::physics
