/*
 * Holds pairs of running bodies together with fixed constraints. `Add` only records a joint;
 * `Prepare` links it once both bodies run, and links it anew when the connected body changes. A
 * linked joint has a constraint in Bullet's world and an entry in the `joined` list of each body,
 * and `Unlink` takes back both. The constraint refers to the two bodies, so `Release` must run
 * before either is destroyed.
 */
#include "engine/physics/world/joints.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>

namespace marvek::physics {
namespace {

Body* RunningBody(const Ref<Rigidbody>& component) {
    return component && component->Running() ? &Body::Of(*component) : nullptr;
}

}  // namespace

Joints::Joints(btDynamicsWorld& dynamics) : dynamics_(dynamics) {}

Joints::~Joints() = default;

void Joints::Add(FixedJoint& component) {
    joints_.push_back({&component});
}

void Joints::Remove(const FixedJoint& component) {
    const auto joint = std::ranges::find(joints_, &component, &Joint::component);
    Unlink(*joint);
    joints_.erase(joint);
}

void Joints::Release(const Body& body) {
    for (Joint& joint : joints_) {
        if (joint.own == &body || joint.other == &body) Unlink(joint);
    }
}

void Joints::Prepare() {
    for (Joint& joint : joints_) {
        if (Body* other = RunningBody(joint.component->connectedBody); other != joint.other) {
            Unlink(joint);
            if (other) Link(joint, *other);
        }
        if (!joint.constraint) continue;
        // Bullet's frames start at the centres of mass, which can move, so the anchor is worked
        // out anew each time.
        const Vec3 anchor = Apply(joint.ownInOther, joint.own->Center()) - joint.other->Center();
        joint.constraint->setFrames(btTransform::getIdentity(), ToBullet(Pose{anchor, joint.ownInOther.rotation}));
        joint.constraint->setEnabled(joint.own->Simulated() || joint.other->Simulated());
    }
}

void Joints::Link(Joint& joint, Body& other) {
    Body* const own = RunningBody(joint.component->Get<Rigidbody>());
    // `other` stays null here, so the next `Prepare` tries again.
    if (!own || own == &other) return;
    const btTransform& unset = btTransform::getIdentity();
    joint = {joint.component, own, &other, Relative(other.GetPose(), own->GetPose()),
             std::make_unique<btFixedConstraint>(own->rigid, other.rigid, unset, unset)};
    dynamics_.addConstraint(joint.constraint.get());
    own->joined.push_back(&other);
    other.joined.push_back(own);
}

void Joints::Unlink(Joint& joint) {
    if (!joint.constraint) return;
    dynamics_.removeConstraint(joint.constraint.get());
    for (const auto& [body, partner] : {std::pair(joint.own, joint.other), std::pair(joint.other, joint.own)}) {
        // Erases one entry only, as another joint may link the same pair.
        body->joined.erase(std::ranges::find(body->joined, partner));
        body->Wake();
    }
    joint = {joint.component};
}

}  // namespace marvek::physics
