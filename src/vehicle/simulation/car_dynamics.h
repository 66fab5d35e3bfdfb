#pragma once

#include "vehicle/simulation/axles.h"
#include "vehicle/simulation/units.h"

namespace marvek {

class Drivetrain;
class MouseCarController;

/// Ties a car together: picks its controller, hands the axles' settings to the wheels, keeps the centre of mass, and
/// works out in each step what concerns more than one wheel.
class CarDynamics : public Component {
public:
    enum class Controller { axis, mouse, mobile, external };
    using Tires = marvek::Tires;

    static constexpr float fixedTimeStepScalar = kStepScalar;
    static constexpr float invFixedTimeStepScalar = kInverseStepScalar;

    Controller controller = Controller::axis;
    Ref<Object> centerOfMass;             ///< a child that marks it; made when there is none
    float inertiaFactor = 1;              ///< scales the body's own inertia
    float frontRearBrakeBalance = 0.65f;  ///< the front's share, 0..1
    float frontRearHandBrakeBalance = 0;  ///< the front's share, 0..1
    float transitionDamperVelo = 0.3f;    ///< dampers soften above this speed, m/s
    float dampAbsRoadVelo = 8;            ///< slip relaxes as if the car were at least this fast, m/s
    float airDensity = 1.2041f;           ///< kg/m³
    bool enableForceFeedback = false;

    Ref<Rigidbody> body;
    Ref<Axles> axles;
    Ref<Drivetrain> drivetrain;
    Ref<CarController> carController;  ///< the one that drives
    Ref<AxisCarController> axisCarController;
    Ref<MouseCarController> mouseCarcontroller;
    Ref<SkidmarkCanvas> skidmarks;

    Vec3 originalCenterOfMass;  ///< the body's own, m
    Vec3 deltaCenterOfMass;     ///< from the marker to that, m
    float xlocalPosition = 0;   ///< where the marker was set, m
    float ylocalPosition = 0;
    float zlocalPosition = 0;
    float xlocalPosition_orig = 0;  ///< and where it stood at the start, m
    float ylocalPosition_orig = 0;
    float zlocalPosition_orig = 0;
    float invAllWheelsLength = 0;  ///< one over the number of wheels
    bool tiresFound = false;

    float velo = 0;          ///< along the car, forwards or backwards, m/s
    float normalForceF = 0;  ///< the mean load on a front wheel, N
    float normalForceR = 0;
    float frontRearWeightRepartition = 0.5f;  ///< the front's share of the load
    float factor1 = 0;                        ///< front load over rear load, as measured
    float factor2 = 0;                        ///< and as the centre of mass suggests
    float factor = 1;                         ///< the smaller, the stiffer the rear tyres at small slip angles
    float antiRollBarForce = 0;               ///< of the last axle, N
    float forceFeedback = 0;                  ///< the mean aligning moment of the steered wheels, N·m

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    /// By the name of a `Controller`; any other name changes nothing.
    void SetController(std::string_view name);
    void SetCenterOfMass(bool setPosition = false, const Vec3& position = {});

    /// These three hand the axles' settings to the wheels. Call them after changing an axle or a wheel's size.
    void SetWheelsParams();
    void SetBrakes();
    void SetTiresType();

    void LoadTiresData(Wheel& wheel, std::string_view tiresName);

    /// The mean sideways force of a wheel over the car's mass, m/s².
    float GetCentrifugalAccel() const;

    /// Rounds half to even.
    static float RoundTo(float value, int decimals);

    /// Another player's car, which the network moves.
    bool IsRemoteCopy() const;

private:
    void Activate(Ref<CarController> active, Ref<CarController> other);
    void ApplyEdits();
    void ApplyAntiRollBars();
    void MeasureLoads();
    void MeasureForceFeedback();
};

}  // namespace marvek
