#include "engine/physics/world/collider_proxy.h"

#include "engine/physics/world/mesh_shape.h"
#include "engine/physics/world/world.h"

namespace marvek::physics {

ColliderProxy::ColliderProxy(World& world, Collider& collider) : world(world), collider(collider) {
    Invalidate(kShape);
}

void ColliderProxy::Invalidate(Stale what) {
    stale_ |= what;
    world.staleColliders.Add(*this);
}

bool ColliderProxy::Simulated() const {
    return body && body->Simulated();
}

void ColliderProxy::Refresh() {
    const Object& object = collider.Owner();
    const unsigned stale = std::exchange(stale_, 0);
    if (stale & kBody) Rebind();
    if (stale & kShape || object.WorldScale() != scale_) Reshape(object.WorldScale());
    layer = object.Layer();
    trigger = collider.IsTrigger();
    meetsTriggers = collider.MeetsTriggers();
    disturbed = true;
    if (body) body->InvalidateMass();

    const Pose place = shape ? Apply(PoseOf(object), shape->offset) : Pose();
    if (!shape || !IsFinite(place.position)) {
        shape.reset();
        stale_ |= kShape;
        world.stirred.Add(*this);
        return world.tree.Remove(*this);
    }
    mobile |= body || (leaf && (place.position != pose.position || place.rotation != pose.rotation));
    // While the map loads, and not when a car first drives onto this piece of it.
    if (const MeshShape* mesh = Triangles()) mesh->BuildTree();
    if (!Simulated()) return Place(place);
    // The object may stand at an interpolated pose, so only its place within the body counts.
    inBody = Relative(PoseOf(body->Owner()), place);
    Follow(body->GetPose());
}

void ColliderProxy::Detach() {
    if (!body) return;
    world.touches.DropPoints(*this);
    std::erase(body->colliders, this);
    std::exchange(body, nullptr)->InvalidateMass();
}

void ColliderProxy::Rebind() {
    const Ref<Rigidbody> attached = collider.AttachedBody();
    Body* const wanted = attached ? &Body::Of(*attached) : nullptr;
    if (wanted == body) return;
    world.touches.DropPoints(*this);
    Detach();
    body = wanted;
    if (body) body->colliders.push_back(this);
}

void ColliderProxy::Reshape(const Vec3& scale) {
    scale_ = scale;
    // The old shape is kept until the new one is there, so that the two can share a mesh's tree.
    std::unique_ptr<Shape> made;
    if (IsFinite(scale)) collider.Guard("its shape", [&] { made = collider.MakeShape(scale); });
    shape = made && IsFinite(made->bounds.Size()) ? std::move(made) : nullptr;
}

void ColliderProxy::Place(const Pose& place) {
    pose = place;
    bounds = Grown(Apply(pose, shape->bounds), kContactDistance);
    world.stirred.Add(*this);
    world.tree.Update(*this);
}

}  // namespace marvek::physics
