/*
 * Turns objects by rate times elapsed time, one with the frames and one with the physics steps.
 */
#include "world/scenery/rotors.h"

#include "engine/core/clock.h"
#include "engine/core/rotation.h"
#include "engine/scene/describe.h"

namespace marvek {

void vint_rotator::OnFrame() {
    // At 60 frames a second this is about 167 degrees a frame.
    Owner().Rotate(AngleAxis(kTurnRate * Time::Delta(), kUp));
}

COMPONENT(vint_rotator) {}

void TestRotarion::OnPhysicsStep() {
    Owner().Rotate(AngleAxis(kTurnRate * Time::Delta(), kUp));
}

COMPONENT(TestRotarion) {}

}  // namespace marvek
