#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/rigidbody.h"
#include "engine/physics/world/bullet.h"

namespace marvek::physics {

class ColliderProxy;
class World;

/// Collisions are found collider by collider, so Bullet's own objects all have this shape.
btCollisionShape* NoShape();

inline Pose PoseOf(const Object& object) {
    return {object.Position(), object.Rotation()};
}

/// A `Rigidbody` as the simulation sees it. Bullet's body stands at the centre of mass, with the object's axes.
class Body {
public:
    explicit Body(Rigidbody& component);

    static Body& Of(const Rigidbody& component) { return *component.body_; }

    Object& Owner() const { return component.Owner(); }
    bool Simulated() const { return !component.IsKinematic(); }
    bool Awake() const { return Simulated() && rigid.isActive(); }
    void Wake();
    void Halt();

    /// Of the object, as of the latest step.
    const Pose& GetPose() const { return pose_; }
    const Vec3& Center() const { return center_; }
    const Vec3& Inertia() const { return inertia_; }
    Vec3 WorldCenter() const { return FromBullet(rigid.getCenterOfMassPosition()); }
    Vec3 VelocityAt(const Vec3& point) const;

    /// How far it is ahead of its object, from which a frame takes the points that it asks about.
    Vec3 Lead() const { return displaced_ ? pose_.position - Owner().Position() : Vec3(); }

    // Keeping up with the scene

    void OnMoved();
    void InvalidateMass();

    /// Takes up its work from where the object stands: when it begins to run, and when it is made kinematic or
    /// simulated.
    void Start();
    void ReadPose();
    void UpdateMass();

    // A step

    void Prepare(const Vec3& gravity);

    /// Takes over the pose that Bullet has reached.
    void Advance();
    Vec3 Motion() const { return pose_.position - previous_.position; }

    /// Cuts the motion down to its `freeShare`, and brings the colliders along.
    void Finish();

    /// Puts the object `blend` of the way from the pose before the latest step to the one after it.
    void Show(float blend);

    Rigidbody& component;
    btRigidBody rigid;
    World* world = nullptr;  ///< while the component is running
    std::vector<ColliderProxy*> colliders;
    std::vector<Body*> joined;
    float freeShare = 1;  ///< of this step's motion, before it would go into something

    int movedSlot = -1;  ///< in the world's list of bodies whose pose was written
    int massSlot = -1;   ///< in its list of those whose mass is to be worked out

private:
    void PlaceRigid();
    void MoveCenter(const Vec3& center);
    void MeasureVelocity();

    Pose pose_;
    Pose previous_;
    Vec3 center_;
    Vec3 inertia_;
    bool moving_ = false;      ///< in the latest step
    bool displaced_ = false;   ///< the object does not stand at `pose_`
    double writeTime_ = 0;     ///< of the latest write to a kinematic body's pose
    double previousTime_ = 0;  ///< of the write that gave it `previous_`
};

}  // namespace marvek::physics
