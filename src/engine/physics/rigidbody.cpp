/*
 * Puts a component's interface on a `Body`, which holds the Bullet rigid body. Settings live in
 * the component, and a change to one that affects mass marks the body's mass as out of date. What
 * depends on the simulation mostly goes through `Current`, which first applies pending changes.
 * Setters of motion ignore kinematic bodies and refuse values that are not finite, then wake the
 * body.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "engine/physics/world/world.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

using physics::Body;
using physics::FromBullet;
using physics::ToBullet;

constexpr float kLeastMass = 1e-4f;  // kg

bool IgnoresMass(ForceMode mode) {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
}

/// What does the same when it acts for a whole step.
Vec3 OverOneStep(const Vec3& amount, ForceMode mode) {
    // Forces act over a step, so an impulse is divided by its length and comes out whole after
    // one: if a step took 0.02 s, an impulse of 3 would be a force of 150.
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange ? amount / kPhysicsStep : amount;
}

/// Gives the bodies that are joined to `body` its motion, or their joints would take it back.
void ShareVelocity(Body& body) {
    body.Wake();
    for (Body* other : body.joined) {
        if (!other->Simulated()) continue;
        // The velocity at the other's own centre of mass, so that with the shared spin the joined
        // bodies move as one rigid piece.
        other->rigid.setLinearVelocity(ToBullet(body.VelocityAt(other->WorldCenter())));
        other->rigid.setAngularVelocity(body.rigid.getAngularVelocity());
    }
}

}  // namespace

Rigidbody::Rigidbody() : body_(std::make_unique<Body>(*this)) {}

Rigidbody::~Rigidbody() = default;

// Bodies in a world are brought up to date by its `Sync`; one in no world is started by itself, so
// that it can be asked before it is enabled.
Body& Rigidbody::Current() const {
    if (body_->world) {
        body_->world->Sync();
    } else {
        body_->Start();
    }
    return *body_;
}

bool Rigidbody::Accepts(const Vec3& value) const {
    if (IsFinite(value)) return true;
    ReportFault(fmt::format("the body of \"{}\" is given a value that is not finite", Owner().Path()));
    return false;
}

void Rigidbody::SetMass(float mass) {
    // NaN has to be refused before the `max` below, which does not reliably filter it. Zero and
    // negative masses become the least mass.
    if (mass == mass_ || !Accepts(Vec3(mass))) return;
    mass_ = std::max(mass, kLeastMass);
    body_->InvalidateMass();
}

void Rigidbody::SetKinematic(bool isKinematic) {
    // The new mode is stored before `Halt` and `Start` run. A body in no world is only halted
    // here.
    if (std::exchange(isKinematic_, isKinematic) == isKinematic) return;
    body_->Halt();
    if (body_->world) body_->Start();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    body_->InvalidateMass();
}

Vec3 Rigidbody::CenterOfMass() const {
    return Current().Center();
}

void Rigidbody::SetCenterOfMass(const Vec3& local) {
    // The field is optional, and an unset one equals no vector. Setting the very centre that the
    // colliders give therefore still pins it.
    if (local == centerOfMass_ || !Accepts(local)) return;
    centerOfMass_ = local;
    body_->InvalidateMass();
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    return physics::Apply(physics::PoseOf(Owner()), CenterOfMass());
}

Vec3 Rigidbody::InertiaTensor() const {
    return Current().Inertia();
}

void Rigidbody::SetInertiaTensor(const Vec3& inertia) {
    if (!Accepts(inertia)) return;
    inertiaTensor_ = glm::abs(inertia);
    body_->InvalidateMass();
}

Vec3 Rigidbody::Velocity() const {
    return FromBullet(Current().rigid.getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (isKinematic_ || !Accepts(velocity)) return;
    // `Current` comes before the write, so that pending changes are applied first. `ShareVelocity`
    // comes after, as it reads the new velocity back from the body.
    Current().rigid.setLinearVelocity(ToBullet(velocity));
    ShareVelocity(*body_);
}

Vec3 Rigidbody::AngularVelocity() const {
    return FromBullet(body_->rigid.getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (isKinematic_ || !Accepts(velocity)) return;
    Current().rigid.setAngularVelocity(ToBullet(velocity));
    ShareVelocity(*body_);
}

Vec3 Rigidbody::VelocityAt(const Vec3& point) const {
    // `Lead` is added here and in `AddForceAt` alike, so one point means the same spot to both.
    return Current().VelocityAt(point + body_->Lead());
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // A zero force returns early and so does not wake a sleeping body.
    if (isKinematic_ || force == Vec3() || !Accepts(force)) return;
    // Modes that ignore mass are multiplied by it, to cancel the division in the simulation: an
    // acceleration of 3 on a mass of 2 is a force of 6.
    Current().rigid.applyCentralForce(ToBullet(OverOneStep(force, mode) * (IgnoresMass(mode) ? mass_ : 1)));
    body_->Wake();
}

void Rigidbody::AddForceAt(const Vec3& force, const Vec3& point, ForceMode mode) {
    // Testing the sum covers both vectors at once, since a part that is not finite makes the sum
    // so too.
    if (isKinematic_ || force == Vec3() || !Accepts(force + point)) return;
    Body& body = Current();
    // Bullet takes the point of attack relative to the centre of mass, not in world space.
    const Vec3 lever = point + body.Lead() - body.WorldCenter();
    body.rigid.applyForce(ToBullet(OverOneStep(force, mode) * (IgnoresMass(mode) ? mass_ : 1)), ToBullet(lever));
    body.Wake();
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic_ || torque == Vec3() || !Accepts(torque)) return;
    Body& body = Current();
    const Quat& axes = body.GetPose().rotation;
    // The inertia is given along the body's axes, so the torque is turned into them, scaled and
    // turned back. Without rotation, an inertia of (1, 2, 4) makes an angular acceleration of (0,
    // 3, 0) a torque of (0, 6, 0).
    const Vec3 scaled = IgnoresMass(mode) ? axes * (body.Inertia() * (Inverse(axes) * torque)) : torque;
    body.rigid.applyTorque(ToBullet(OverOneStep(scaled, mode)));
    body.Wake();
}

bool Rigidbody::Sleeping() const {
    // A kinematic body never counts as sleeping.
    return !isKinematic_ && !Current().Awake();
}

void Rigidbody::WakeUp() {
    body_->Wake();
}

void Rigidbody::OnEnable() {
    Physics::Get().World().Add(*body_);
}

void Rigidbody::OnDisable() {
    // Counts on the world that `OnEnable` added the body to still being set.
    body_->world->Remove(*body_);
}

void Rigidbody::OnMoved(const Object&) {
    body_->OnMoved();
}

void Rigidbody::OnParentChanged() {
    body_->world->InvalidateOrder();
}

void Rigidbody::Describe(Description<Rigidbody>& type) {
    FIELDS(linearDamping, angularDamping, useGravity, canSleep, interpolate);
    type.Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass);
    type.Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic);
    type.Property("freezeRotation", &Rigidbody::FreezeRotation, &Rigidbody::SetFreezeRotation);

    // Null while they follow from the colliders, so that a copy's do too.
    const auto optional = [&type](const char* name, std::optional<Vec3> Rigidbody::*member) {
        type.Property(name, member, [member](Rigidbody& body, const std::optional<Vec3>& value) {
            // Written straight to the field, because the public setters take a plain vector and
            // could not store null again.
            body.*member = value;
            body.body_->InvalidateMass();
        });
    };
    optional("centerOfMass", &Rigidbody::centerOfMass_);
    optional("inertiaTensor", &Rigidbody::inertiaTensor_);

    type.Property("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity);
    type.Property("angularVelocity", &Rigidbody::AngularVelocity, &Rigidbody::SetAngularVelocity);
}

ENGINE_COMPONENT(Rigidbody) {
    Rigidbody::Describe(type);
}

}  // namespace marvek
