#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace marvek {

namespace physics {
class Body;
}

enum class ForceMode {
    Force,           ///< N, for the length of one step
    Acceleration,    ///< the same, whatever the mass
    Impulse,         ///< N·s
    VelocityChange,  ///< the same, whatever the mass
};

/// Lets physics move its object, shaped by the colliders on and under it. Physics callbacks see the simulated pose and
/// frames an interpolated one. Writing the object's pose teleports the body and keeps its velocity.
///
/// Vectors are in world space unless they say otherwise. One that is not finite is a fault and is ignored.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float linearDamping = 0;       ///< 1/s: left alone, speed falls as exp(-damping * t)
    float angularDamping = 0.05f;  ///< 1/s
    bool useGravity = true;
    bool canSleep = true;  ///< whether it stops being simulated while it rests
    bool interpolate = true;

    /// kg
    float Mass() const { return mass_; }
    void SetMass(float mass);

    /// A kinematic body follows its transform, pushes others and ignores forces. Its velocity is that of its movement.
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool isKinematic);

    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    /// From the object's origin along its axes, in metres whatever its scale. It follows from the colliders until it
    /// is set. Setting it moves nothing.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(const Vec3& local);
    Vec3 WorldCenterOfMass() const;

    /// About the object's axes, kg·m². It follows from the colliders and the mass until it is set.
    Vec3 InertiaTensor() const;
    void SetInertiaTensor(const Vec3& inertia);

    /// Of the centre of mass, m/s. Setting a velocity takes along the bodies that are joined to this one.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);

    /// rad/s
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    Vec3 VelocityAt(const Vec3& point) const;

    /// In every mode these add up and take effect in the next step.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAt(const Vec3& force, const Vec3& point, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    bool Sleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved(const Object& written) override;
    void OnParentChanged() override;

    static void Describe(Description<Rigidbody>& type);

private:
    friend class physics::Body;

    /// The body, up to date with all that was written to the scene.
    physics::Body& Current() const;
    bool Accepts(const Vec3& value) const;

    float mass_ = 1;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    std::optional<Vec3> centerOfMass_;
    std::optional<Vec3> inertiaTensor_;
    std::unique_ptr<physics::Body> body_;
};

}  // namespace marvek
