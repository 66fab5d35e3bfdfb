#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// A rotor's blades: they turn about their own y axis, so a tail rotor is laid on its side by its object.
class vint_rotator : public Component {
public:
    static constexpr float kTurnRate = 10000.05f;  ///< degrees/s

    void OnFrame() override;
};

/// A test of the physics clock: it turns about its own y axis with every step.
class TestRotarion : public Component {
public:
    static constexpr float kTurnRate = 10;  ///< degrees/s, by the physics clock

    void OnPhysicsStep() override;
};

}  // namespace marvek
