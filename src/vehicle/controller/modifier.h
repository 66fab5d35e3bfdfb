#pragma once

#include "vehicle/simulation/car_dynamics.h"

namespace marvek {

/// Makes a car easier to drive while it slides.
class Modifier : public Component {
public:
    float minVelocity = 35;        ///< km/h
    float overallStrength = 0.5f;  ///< 0..1
    float COGHelperStrength = 1;
    float torqueHelperStrength = 1;
    float gripHelperStrength = 1;

    float lateralSlip = 0;  ///< of the wheel that slides most
    float absLateralSlip = 0;
    float veloKmh = 0;
    float COGYShift = 0;  ///< what the three helpers did last
    float torque = 0;
    float gripSlip = 0;
    float gripVelo = 0;

    Ref<CarDynamics> carDynamics;
    Ref<Axles> axles;
    Ref<Rigidbody> body;

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

    virtual void COGHelper(float slip, float strength, float& shift) = 0;
    virtual void TorqueHelper(float slip, float signedSlip, float strength, float& yawTorque) = 0;
    virtual void GripHelper(float slip, float strength, float& bySlip, float& bySpeed) = 0;
    virtual void ResetParameters() = 0;
};

/// Lowers the centre of mass, turns the car out of the slide and adds grip.
class Arcader final : public Modifier {
public:
    void COGHelper(float slip, float strength, float& shift) override;
    void TorqueHelper(float slip, float signedSlip, float strength, float& yawTorque) override;
    void GripHelper(float slip, float strength, float& bySlip, float& bySpeed) override;
    void ResetParameters() override;
};

}  // namespace marvek
