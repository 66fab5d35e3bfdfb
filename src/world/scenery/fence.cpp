#include "world/scenery/fence.h"

#include "engine/physics/contact.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

void Fence::OnContactBegin(const Contact& contact) {
    // The body that the collider belongs to, so that a car's child colliders knock it over too. Ground and walls
    // without a body are no hit.
    if (!contact.otherBody) return;
    const float force = Length(contact.relativeVelocity) * contact.otherBody->Mass();
    if (force <= MinImpactForce) return;
    Owner().GetOrAdd<Rigidbody>().SetMass(MassOfFinalObject);
    Destroy(*this);
}

COMPONENT(Fence) {
    FIELDS(MinImpactForce, MassOfFinalObject);
}

}  // namespace marvek
