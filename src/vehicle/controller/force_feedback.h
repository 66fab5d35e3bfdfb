#pragma once

#include "engine/device/force_wheel.h"
#include "vehicle/simulation/car_dynamics.h"

namespace marvek {

/// Passes the aligning moment of the steered wheels on to the player's steering wheel. The car's `CarDynamics` needs
/// `enableForceFeedback`.
class ForceFeedback : public Component {
public:
    int clampValue = 20;      ///< the largest moment that is passed on, N·m
    float multiplier = 0.5f;  ///< steps for each N·m
    int factor = 1000;        ///< the force of one step; see `ForceWheel::kFullForce`
    bool invertForceFeedback = false;

    bool forceFeedbackEnabled = false;
    float forceFeedback = 0;  ///< N·m
    int force = 0;            ///< as last sent

    void OnStart() override;
    void OnFrame() override;
    void OnQuit() override;

private:
    void Initialise();

    Ref<CarDynamics> cardynamics_;
    ForceWheel wheel_;
};

}  // namespace marvek
