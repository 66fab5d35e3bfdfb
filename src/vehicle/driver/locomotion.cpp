/*
 * Passes speed, turn and depth to the animator, with damping chosen by the state it is in.
 */
#include "vehicle/driver/locomotion.h"

#include "engine/core/clock.h"

namespace marvek {

void Locomotion::Do(float speed, float direction, float depth) const {
    constexpr float kHeld = 1e6f;  // s
    Animator& animator = *m_Animator;
    const auto in = [&](auto... states) { return (animator.IsState(states) || ...); };
    const bool fading = animator.InTransition();
    const bool atOnce = in("Idle", "SwimIdle", "Swim", "SwimFast");
    const bool turning = in("Locomotion.TurnOnSpot", "Locomotion.PlantNTurnLeft", "Locomotion.PlantNTurnRight");

    animator.SetFloat("Depth", depth);
    animator.DampFloat("Speed", speed, atOnce ? 0 : m_SpeedDampTime, Time::Delta());
    // A direction of 90 degrees asks for 90 / 0.2 = 450 degrees per second.
    animator.DampFloat("AngularSpeed", direction / m_DirectionResponseTime,
                       fading || in("Locomotion.WalkRun") ? m_AnguarSpeedDampTime : 0, Time::Delta());
    // The huge damping time in effect freezes the direction during a turn or a transition, so the
    // turn under way keeps the angle it began with.
    animator.DampFloat("Direction", direction, fading || turning ? kHeld : 0, Time::Delta());
}

}  // namespace marvek
