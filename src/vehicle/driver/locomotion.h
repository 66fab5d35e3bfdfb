#pragma once

#include "engine/animation/animator.h"

namespace marvek {

/// Feeds a figure's animator with where the figure wants to go.
class Locomotion {
public:
    explicit Locomotion(Ref<Animator> animator = {}) : m_Animator(std::move(animator)) {}

    /// `direction` is in degrees to the right of straight ahead.
    void Do(float speed, float direction, float depth) const;

private:
    static constexpr float m_SpeedDampTime = 0.1f, m_AnguarSpeedDampTime = 0.25f, m_DirectionResponseTime = 0.2f;  // s

    Ref<Animator> m_Animator;
};

}  // namespace marvek
