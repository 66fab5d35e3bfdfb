#pragma once

#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "vehicle/simulation/roles.h"
#include "vehicle/simulation/units.h"
#include "vehicle/simulation/wheel_settings.h"
#include "vehicle/simulation/wheel_state.h"

namespace marvek {

class Axles;
class CarDynamics;
class Drivetrain;
class ParticleEmitter;
class PhysicMaterials;

/// A wheel as a ray down from its anchor, which is the hub at full bump. In each step it carries its corner of the
/// body, grips the ground and spins; in each frame it poses its model.
class Wheel : public Component, public WheelSettings, public WheelState {
public:
    RayHit hitDown;                         ///< where it last touched the ground
    Asset<SurfaceMaterial> physicMaterial;  ///< of that ground
    LayerMask layerMask = kAllLayers;
    float originalMass = 0;  ///< as it started, kg

    Ref<Rigidbody> body;
    Ref<Object> trs;  ///< the car's root
    Ref<CarDynamics> cardynamics;
    Ref<Drivetrain> drivetrain;
    Ref<Axles> axles;
    Ref<PhysicMaterials> physicMaterials;
    Ref<SkidmarkCanvas> skidmarks;
    Ref<ParticleEmitter> skidSmoke;
    Ref<Object> modelTransform;
    Ref<Object> caliperModelTransform;

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    // Suspension

    /// Call after changing the tyre's size, mass or pressure.
    void SetTireStiffness();

    /// These two also move the spring and the carcass on by a step.
    float SuspensionForce(float compressedBy);
    float TireForce();
    float BumpStopForce(float beyondTravel) const;

    /// The part of the car's mass that rests on this wheel, kg.
    float CalculateFractionalMass() const;

    // Tyre. `Fz` is in kN.

    float CalcLongitudinalForce(float Fz, float slip);
    float CalcLateralForce(float Fz, float angle, float camberAngle);
    float CalcAligningForce(float Fz, float angle, float camberAngle) const;

    /// Moves the slip on by a step, and gives the longitudinal and lateral force under `load` N.
    Vec2 CalcForces(float load);
    Vec3 RoadForce(float load, const Vec3& normal);

    /// Rebuilds the tables of the slip at which the forces peak. Call after changing the coefficients.
    void CalculateIdealSlipRatioIdealSlipAngle(int count);
    void FindIdealSlipRatioIdealSlipAngle(float Fz, int index, int steps);
    void LookupIdealSlipRatioIdealSlipAngle(float Fz);

    // Looks

    /// Call after replacing `model`.
    void UpdateModelTransform() { modelTransform = model; }
    void ShowCaliper(bool show);
    void CalcWheelMovement();
    void CalcSkidmarks();
    void CalcSkidSmoke();

private:
    /// The share of each change of spin that a wheel on the ground does not take: the tyre is too stiff for the step.
    static constexpr float kSpinHeldBack = 0.85f * Clamp01(kInverseStepScalar);

    bool Simulated() const { return !netshadow && !vovova_mode && body && cardynamics; }
    bool CarcassFlexes() const { return pressure != 0 && tirePressureEnabled && !tirePuncture; }
    bool Coupled() const;
    float SteeringAngle() const { return maxSteeringAngle * steering; }

    void FindCar();
    void FillInDimensions();
    void PrepareModel();
    void AttachSmoke();

    void BeginStep();
    void HangInAir();
    void Spin(float impulse);
    void SpinOnGround();
    void Overturn();
    void HoldOnSlope();
    void HoldBrakedOnSlope(float weight);
    void Push(const Vec3& force, const Vec3& point);
    void MeasureSliding();

    void CarryLoad();
    void MeasureSpring();
    void MeasurePressure();
    void FlexCarcass(float damping);

    void ReadGround();
    void RelaxSlip();
    float ShortestCalmLength(float speed) const;
    float RearSlipDivisor() const;
    float RelaxationLength(float slipStiffness, float carcassStiffness) const;

    bool stepped_ = false;
    float treadStiffness_ = 0;  ///< N for each percent of slip
    std::optional<float> shownCamber_;
};

}  // namespace marvek
