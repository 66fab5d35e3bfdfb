#pragma once

#include "engine/animation/animator.h"

namespace marvek {

/// Feeds a figure's animator with where the figure wants to go.
class Locomotion {
public:
    /// The damping times, in s, are the driver's unless they are given.
    explicit Locomotion(Ref<Animator> animator = {}, float speedDampTime = 0.1f, float angularSpeedDampTime = 0.25f)
        : m_Animator(std::move(animator)),
          m_SpeedDampTime(speedDampTime),
          m_AnguarSpeedDampTime(angularSpeedDampTime) {}

    /// `direction` is in degrees to the right of straight ahead.
    void Do(float speed, float direction, float depth) const;

private:
    static constexpr float m_DirectionResponseTime = 0.2f;  // s

    Ref<Animator> m_Animator;
    float m_SpeedDampTime, m_AnguarSpeedDampTime;  // s
};

}  // namespace marvek
