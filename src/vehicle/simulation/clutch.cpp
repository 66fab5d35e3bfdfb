/*
 * Works out the angular impulse that the clutch passes between engine and gearbox in one physics
 * step.
 */
#include "vehicle/simulation/clutch.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"

namespace marvek {

float Clutch::GetDragImpulse(float engineSpeed, float clutchSpeed, float engineInertia, float drivetrainInertia,
                             float ratio, float wheelImpulse, float engineImpulse) {
    const float reflectedInertia = drivetrainInertia / Square(ratio);
    speedDiff = engineSpeed - clutchSpeed;
    // Solves for equal speeds after the step. Inertias of 0.2 and 0.3 with 100 rad/s between them
    // and no other impulses need 100 * 0.06 / 0.5 = 12 N·m·s.
    const float lockingImpulse = (speedDiff * reflectedInertia * engineInertia - wheelImpulse / ratio * engineInertia +
                                  reflectedInertia * engineImpulse) /
                                 (reflectedInertia + engineInertia);
    impulseLimit = clutch_position * maxTorque * kPhysicsStep;
    return Clamp(lockingImpulse, -impulseLimit, impulseLimit);
}

RECORD(Clutch) {
    FIELDS(maxTorque, speedDiff, clutch_position, impulseLimit);
}

}  // namespace marvek
