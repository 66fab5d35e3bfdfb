/*
 * Writes go to the local pose and mark the world pose stale; RefreshWorld later rebuilds it from
 * the parent's. Setters that take world values first convert them through the parent. Invalidation
 * walks down the tree and calls OnMoved on running components that listen for it.
 */
#include <glm/matrix.hpp>

#include "engine/scene/component_type.h"
#include "engine/scene/object.h"

namespace marvek {

void Object::SetLocalPose(const Vec3& position, const Quat& rotation) {
    // An unchanged rotation is not normalized again, so repeated moves cannot make it drift.
    local_ = {position, rotation == local_.rotation ? rotation : Normalized(rotation)};
    InvalidateWorld(*this);
}

void Object::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    InvalidateWorld(*this);
}

void Object::SetPosition(const Vec3& position) {
    SetLocalPosition(Parent() ? parent_->PointToLocal(position) : position);
}

void Object::SetRotation(const Quat& rotation) {
    SetLocalRotation(Parent() ? Inverse(parent_->Rotation()) * rotation : rotation);
}

void Object::SetPose(const Vec3& position, const Quat& rotation) {
    if (!Parent()) return SetLocalPose(position, rotation);
    // One write for both parts, so that watchers hear of a single move.
    SetLocalPose(parent_->PointToLocal(position), Inverse(parent_->Rotation()) * rotation);
}

void Object::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = Normalized(target - Position());
    if (direction != Vec3()) SetRotation(LookRotation(direction, up));
}

void Object::RotateAround(const Vec3& pivot, const Vec3& axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    SetPose(marvek::RotateAround(Position(), pivot, turn), turn * Rotation());
}

Vec3 Object::PointToLocal(const Vec3& world) const {
    // The 3x3 part holds rotation and scale without translation. Under an unrotated object at x =
    // 10 with scale 2, world x = 14 gives (14 - 10) / 2 = 2. A scale of zero on an axis has no
    // inverse, and the result is then the zero vector.
    const glm::mat3 axes(LocalToWorld());
    if (glm::determinant(axes) == 0) return {};
    return glm::inverse(axes) * (world - Position());
}

void Object::RefreshWorld() const {
    world_.matrix = Compose(local_.position, local_.rotation, localScale_);
    world_.rotation = local_.rotation;
    world_.scale = localScale_;
    if (parent_ && !parent_->IsSceneTop()) {
        const WorldPose& above = parent_->World();
        world_.matrix = above.matrix * world_.matrix;
        world_.rotation = above.rotation * world_.rotation;
        world_.scale *= above.scale;
    }
    world_.stale = false;
    ++world_.version;
}

void Object::InvalidateWorld(const Object& written) {
    // All that is under a stale object is stale already, but a watcher hears of every write.
    if (std::exchange(world_.stale, true) && moveWatchers_ == 0) return;
    // Children hear of the move before this object's own components, and `written` stays the
    // object where the change began.
    for (const auto& child : children_) child->InvalidateWorld(written);
    if (moveWatchers_ == 0) return;
    for (const auto& component : components_) {
        if (component->Running() && component->type_->Has(Callback::Moved)) component->OnMoved(written);
    }
}

}  // namespace marvek
