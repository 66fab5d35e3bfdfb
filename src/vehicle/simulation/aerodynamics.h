#pragma once

#include "vehicle/simulation/car_dynamics.h"

namespace marvek {

/// Slows the car with air resistance.
class AerodynamicResistance : public Component {
public:
    float Cx = 0.3f;      ///< drag coefficient
    float Area = 1.858f;  ///< frontal area, m²

    float dragForce = 0;  ///< of the last step, N

    void OnStart() override { car_ = Get<CarDynamics>(); }
    void OnPhysicsStep() override;

private:
    Ref<CarDynamics> car_;
};

/// Presses the car down where its object sits.
class Wing : public Component {
public:
    float dragCoefficient = 0.05f;
    int angleOfAttack = 1;  ///< the down force in drag forces
    float area = 1;         ///< m²

    float downForce = 0;  ///< of the last step, N
    float dragForce = 0;  ///< N, for display only

    void OnStart() override { car_ = Owner().GetInParents<CarDynamics>(); }
    void OnPhysicsStep() override;

private:
    Ref<CarDynamics> car_;
};

}  // namespace marvek
