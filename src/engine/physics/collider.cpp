/*
 * Ties a collider component to the physics world through a `ColliderProxy`, which exists from
 * `OnEnable` to `OnDisable`. Setters and scene callbacks do no physics work themselves; they store
 * the value and mark the proxy's pose, body or shape as out of date. Each kind of collider
 * supplies `MakeShape`, which builds its shape from its dimensions and a scale.
 */
#include "engine/physics/collider.h"

#include "engine/assets/mesh.h"
#include "engine/physics/physics.h"
#include "engine/physics/world/mesh_shape.h"
#include "engine/physics/world/world.h"
#include "engine/scene/describe.h"

namespace marvek {

using physics::ColliderProxy;

Collider::Collider() = default;

Collider::~Collider() = default;

// The flag is stored even without a proxy, so it can be set before the collider is enabled. Only a
// real change invalidates.
void Collider::SetTrigger(bool isTrigger) {
    if (std::exchange(isTrigger_, isTrigger) != isTrigger && proxy_) proxy_->Invalidate(ColliderProxy::kPose);
}

void Collider::SetMeetsTriggers(bool meetsTriggers) {
    if (std::exchange(meetsTriggers_, meetsTriggers) != meetsTriggers && proxy_)
        proxy_->Invalidate(ColliderProxy::kPose);
}

// The search starts at the collider's own object. A body that is not running is passed over, so
// one further up may be found instead.
Ref<Rigidbody> Collider::AttachedBody() const {
    for (Ref<Object> object = Owner(); object; object = object->Parent()) {
        if (const Ref<Rigidbody> body = object->Get<Rigidbody>(); body && body->Running()) return body;
    }
    return {};
}

// Builds a shape for this call alone, so it also works while the collider is disabled. The shape's
// offset is applied within the object's pose, and no shape gives empty bounds.
Bounds Collider::WorldBounds() const {
    const std::unique_ptr<physics::Shape> shape = MakeShape(Owner().WorldScale());
    return shape ? physics::Apply(physics::Apply(physics::PoseOf(Owner()), shape->offset), shape->bounds) : Bounds();
}

void Collider::OnEnable() {
    proxy_ = std::make_unique<ColliderProxy>(Physics::Get().World(), *this);
}

void Collider::OnDisable() {
    // Taken out first, because `proxy_` is gone by the time the reports are delivered.
    physics::World& world = proxy_->world;
    world.Remove(*proxy_);
    proxy_.reset();
    // Now and not in the next step, by when this collider may be gone.
    world.reports.Deliver();
}

// Skips only moves of a simulated collider while the world is showing; any other move makes the
// pose out of date. Like the two callbacks below, it needs a proxy and so must come between
// `OnEnable` and `OnDisable`.
void Collider::OnMoved(const Object&) {
    if (!proxy_->world.Showing() || !proxy_->Simulated()) proxy_->Invalidate(ColliderProxy::kPose);
}

void Collider::OnParentChanged() {
    proxy_->Invalidate(ColliderProxy::kBody);
}

void Collider::OnLayerChanged() {
    proxy_->Invalidate(ColliderProxy::kPose);
}

void Collider::Reshape() {
    if (proxy_) proxy_->Invalidate(ColliderProxy::kShape);
}

std::unique_ptr<physics::Shape> BoxCollider::MakeShape(const Vec3& scale) const {
    return physics::MakeBox(center_ * scale, size_ * scale);
}

// A capsule without a straight part. The centre takes the signed scale and so is mirrored with the
// object, while the radius takes magnitudes: 0.5 at a scale of (1, -3, 2) becomes 1.5.
std::unique_ptr<physics::Shape> SphereCollider::MakeShape(const Vec3& scale) const {
    const Vec3 size = glm::abs(scale);
    return physics::MakeCapsule({center_ * scale}, radius_ * std::max({size.x, size.y, size.z}), 0);
}

std::unique_ptr<physics::Shape> CapsuleCollider::MakeShape(const Vec3& scale) const {
    // Keeps a direction outside the enum from indexing beyond the three axes below.
    const int axis = Clamp(static_cast<int>(direction_), 0, 2);
    const Vec3 size = glm::abs(scale);
    const float radius = radius_ * std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    const Quat turn = FromToRotation(kUp, std::array{kRight, kUp, kForward}[axis]);
    // The height includes both caps, so they are taken off. Along Y with radius 0.5, height 2 and
    // scale (1, 2, 3), the radius is 1.5 and the straight part 4 - 3 = 1.
    return physics::MakeCapsule({center_ * scale, turn}, radius, height_ * size[axis] - 2 * radius);
}

void MeshCollider::SetMesh(Asset<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Not through `Resize`, which would ignore the same mesh set again after an edit.
    Reshape();
}

std::unique_ptr<physics::Shape> MeshCollider::MakeShape(const Vec3& scale) const {
    std::shared_ptr<physics::TriangleTree> tree = physics::TriangleTree::Of(mesh_);
    // A scale of zero on any axis flattens the mesh, so it counts as having no shape.
    if (!tree || scale.x * scale.y * scale.z == 0) return {};
    return std::make_unique<physics::MeshShape>(std::move(tree), scale, convex_);
}

ENGINE_COMPONENT(Collider) {
    FIELDS(material);
    // Goes through the setter, so that a value written by name also reaches a running proxy.
    type.Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger);
    type.Property("meetsTriggers", &Collider::MeetsTriggers, &Collider::SetMeetsTriggers);
}

ENGINE_COMPONENT(BoxCollider) {
    type.Extends<Collider>();
    type.Property("center", &BoxCollider::Center, &BoxCollider::SetCenter);
    type.Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

ENGINE_COMPONENT(SphereCollider) {
    type.Extends<Collider>();
    type.Property("center", &SphereCollider::Center, &SphereCollider::SetCenter);
    type.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

ENGINE_COMPONENT(CapsuleCollider) {
    type.Extends<Collider>();
    type.Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter);
    type.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius);
    type.Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight);
    type.Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

ENGINE_COMPONENT(MeshCollider) {
    type.Extends<Collider>();
    type.Property("mesh", &MeshCollider::SharedMesh, &MeshCollider::SetMesh);
    type.Property("convex", &MeshCollider::Convex, &MeshCollider::SetConvex);
}

}  // namespace marvek
