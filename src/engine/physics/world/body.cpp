/*
 * Keeps a Bullet body and the pose of its scene object in agreement, both ways. Writes to the
 * object are queued with the world or, while it is showing poses, noted in `displaced_`;
 * `ReadPose` and `UpdateMass` carry changes over to Bullet. In a step `Prepare` comes before
 * Bullet's own work, `Advance` and `Finish` after it, and `Show` then places the object between
 * `previous_` and `pose_`. Those poses are the object's, while Bullet's transform stands at the
 * centre of mass, so `center_` enters the conversion.
 */
#include "engine/physics/world/body.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/clock.h"
#include "engine/physics/world/world.h"

namespace marvek::physics {
namespace {

constexpr float kRestingSpeed = 0.05f;  // m/s and rad/s

/// A kinematic body that seems faster than this has been put somewhere else, m/s.
constexpr float kFastestKinematic = 120;

// The inertia is about `center`, in m². The defaults serve kinematic bodies and those without
// solid colliders.
struct MassLayout {
    Vec3 center;
    Vec3 inertiaPerKg{1};
};

/// Of solid colliders of one density, along the body's axes.
MassLayout LayoutOf(const std::vector<ColliderProxy*>& colliders) {
    float volume = 0;
    Vec3 moment;
    Vec3 inertia;  // about the origin
    // What 1 kg at `place` adds about each axis: a point at (3, 0, 0) gives (0, 9, 9).
    const auto ofPoint = [](const Vec3& place) { return LengthSquared(place) - place * place; };
    for (const ColliderProxy* collider : colliders) {
        if (collider->trigger || !collider->shape) continue;
        const Shape& shape = *collider->shape;
        const Vec3 place = Apply(collider->inBody, shape.bounds.Center());
        const glm::mat3 axes = glm::mat3_cast(collider->inBody.rotation);
        volume += shape.Volume();
        moment += shape.Volume() * place;
        // The squared entries of the rotation bring the moments onto the body's axes; products of
        // inertia are dropped.
        inertia += shape.Volume() * (glm::matrixCompMult(axes, axes) * shape.InertiaPerKg() + ofPoint(place));
    }
    if (volume == 0) return {};
    constexpr float kLeastInertia = 1e-6f;  // m²
    // Moves the inertia from the origin to the centre of mass. Two equal colliders at x = 0 and x
    // = 2 put the centre at 1, and their places give 2 - 1 = 1 m² about y and z. The floor keeps a
    // moment from reaching zero, which Bullet takes as infinite.
    return {moment / volume, glm::max(inertia / volume - ofPoint(moment / volume), kLeastInertia)};
}

}  // namespace

btCollisionShape* NoShape() {
    static btEmptyShape shape;
    return &shape;
}

Body::Body(Rigidbody& component) : component(component), rigid(1, nullptr, NoShape()) {
    // This also clears the flag for the gyroscopic term.
    rigid.setFlags(BT_DISABLE_WORLD_GRAVITY);
    rigid.setSleepingThresholds(kRestingSpeed, kRestingSpeed);
}

void Body::Wake() {
    if (Simulated()) rigid.activate();
}

void Body::Halt() {
    rigid.setLinearVelocity({0, 0, 0});
    rigid.setAngularVelocity({0, 0, 0});
    rigid.clearForces();
}

Vec3 Body::VelocityAt(const Vec3& point) const {
    return FromBullet(rigid.getVelocityInLocalPoint(ToBullet(point) - rigid.getCenterOfMassPosition()));
}

void Body::OnMoved() {
    // A write made while poses are being shown is no teleport, so the simulated pose stands and
    // `Show` is left to put the object right.
    if (Simulated() && world->Showing()) {
        displaced_ = true;
    } else {
        writeTime_ = Clock::Shared().Now();
        world->movedBodies.Add(*this);
    }
}

void Body::InvalidateMass() {
    if (world) world->staleMasses.Add(*this);
}

void Body::Start() {
    // An active kinematic body would keep all that touches it awake for good.
    rigid.forceActivationState(Simulated() ? ACTIVE_TAG : ISLAND_SLEEPING);
    rigid.setDeactivationTime(0);
    ReadPose();
    // `ReadPose` leaves a kinematic body's `previous_` alone; without this, its jump to here could
    // be measured as velocity.
    previous_ = pose_;
    previousTime_ = writeTime_ = Clock::Shared().Now();
    UpdateMass();
    for (ColliderProxy* collider : colliders) {
        world->touches.DropPoints(*collider);
        collider->Invalidate(ColliderProxy::kPose);
    }
}

void Body::ReadPose() {
    if (IsFinite(Owner().Position())) pose_ = PoseOf(Owner());
    if (Simulated()) previous_ = pose_;
    moving_ = displaced_ = false;
    PlaceRigid();
    Wake();
    for (Body* other : joined) other->Wake();
}

void Body::PlaceRigid() {
    rigid.setCenterOfMassTransform(ToBullet(Pose{Apply(pose_, center_), pose_.rotation}));
}

void Body::UpdateMass() {
    const MassLayout layout = Simulated() ? LayoutOf(colliders) : MassLayout();
    MoveCenter(component.centerOfMass_.value_or(layout.center));
    inertia_ = component.inertiaTensor_.value_or(layout.inertiaPerKg * component.Mass());

    // To Bullet, zero is infinite.
    const bool turns = Simulated() && !component.FreezeRotation();
    rigid.setMassProps(Simulated() ? component.Mass() : 0, ToBullet(turns ? inertia_ : Vec3()));
    // `setMassProps` marks a body of zero mass as static, so the flags have to be written after
    // it.
    rigid.setCollisionFlags(Simulated() ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.updateInertiaTensor();
}

void Body::MoveCenter(const Vec3& center) {
    if (center == center_) return;
    const btVector3 shift = ToBullet(pose_.rotation * (center - std::exchange(center_, center)));
    // Every point keeps its place and its velocity, and the forces so far keep their lines of action.
    rigid.getWorldTransform().getOrigin() += shift;
    rigid.setLinearVelocity(rigid.getVelocityInLocalPoint(shift));
    // With 10 N along y, a shift of 1 m along x adds -10 N·m about z.
    rigid.applyTorque(rigid.getTotalForce().cross(shift));

    // Contact points are kept relative to the centre.
    constexpr float kNegligible = 1e-3f;  // m
    for (ColliderProxy* collider : colliders) collider->disturbed |= shift.length() > kNegligible;
}

void Body::Prepare(const Vec3& gravity) {
    if (!Simulated()) return MeasureVelocity();
    if (!component.canSleep) rigid.activate();
    const btVector3 pull = ToBullet(component.useGravity ? gravity : Vec3());
    if (pull != rigid.getGravity()) {
        rigid.setGravity(pull);
        rigid.activate();
    }
    if (!rigid.isActive()) return;
    const auto kept = [](float damping) { return damping > 0 ? std::exp(-damping * kPhysicsStep) : 1; };
    rigid.setLinearVelocity(rigid.getLinearVelocity() * kept(component.linearDamping));
    rigid.setAngularVelocity(rigid.getAngularVelocity() *
                             (component.FreezeRotation() ? 0 : kept(component.angularDamping)));
}

/// By the times of the writes and not of the steps, since a step sees now one frame's movement and now two.
void Body::MeasureVelocity() {
    const Clock& clock = Clock::Shared();
    const auto elapsed = static_cast<float>(writeTime_ - previousTime_);
    // Without a new write the last velocity is held for one and a half frames or steps, whichever
    // is longer, so that a step between two writes does not stop the body. After that it counts as
    // standing still.
    const bool nextWriteIsDue = clock.frameTime - writeTime_ > 1.5f * std::max(clock.frameDelta, kPhysicsStep);
    if (elapsed == 0 && !nextWriteIsDue) return;

    btVector3 linear(0, 0, 0);
    btVector3 angular(0, 0, 0);
    // After 0.05 s, a move of 6 m or more counts as a teleport and gives no velocity.
    if (elapsed > 0 && Length(Motion()) < kFastestKinematic * elapsed) {
        const btTransform from = ToBullet(Pose{Apply(previous_, center_), previous_.rotation});
        btTransformUtil::calculateVelocity(from, rigid.getWorldTransform(), elapsed, linear, angular);
    }
    rigid.setLinearVelocity(linear);
    rigid.setAngularVelocity(angular);
    previous_ = pose_;
    previousTime_ = writeTime_;
}

void Body::Advance() {
    freeShare = 1;
    if (!Simulated()) return;
    previous_ = pose_;
    moving_ = rigid.isActive();
    if (!moving_) return;
    pose_.rotation = FromBullet(rigid.getOrientation());
    pose_.position = WorldCenter() - pose_.rotation * center_;
    if (IsFinite(pose_.position)) return;

    ReportFault(fmt::format("the motion of \"{}\" is no longer finite", Owner().Path()));
    pose_ = previous_;
    Halt();
    PlaceRigid();
}

void Body::Finish() {
    if (!moving_) return;
    if (freeShare < 1) {
        pose_ = Between(previous_, pose_, freeShare);
        PlaceRigid();
    }
    displaced_ = true;
    for (ColliderProxy* collider : colliders) {
        if (collider->shape) collider->Follow(pose_);
    }
}

void Body::Show(float blend) {
    const bool between = moving_ && component.interpolate && blend < 1;
    if (!between && !displaced_) return;
    const Pose shown = between ? Between(previous_, pose_, blend) : pose_;
    Owner().SetPose(shown.position, shown.rotation);
    // Set last, since the write above can raise the flag through `OnMoved`. An interpolated object
    // is still away from `pose_`, so the next call must write again even if the body has come to
    // rest.
    displaced_ = between;
}

}  // namespace marvek::physics
