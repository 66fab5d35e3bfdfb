/*
 * Registers the joint with the physics world while it is enabled; the world is handed the
 * component itself, so each `Add` needs its `Remove`.
 */
#include "engine/physics/fixed_joint.h"

#include "engine/physics/physics.h"
#include "engine/physics/world/world.h"
#include "engine/scene/describe.h"

namespace marvek {

void FixedJoint::OnEnable() {
    Physics::Get().World().joints.Add(*this);
}

void FixedJoint::OnDisable() {
    Physics::Get().World().joints.Remove(*this);
}

ENGINE_COMPONENT(FixedJoint) {
    FIELDS(connectedBody);
}

}  // namespace marvek
