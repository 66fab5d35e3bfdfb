#pragma once

#include "engine/physics/fixed_joint.h"
#include "engine/physics/world/body.h"

class btDynamicsWorld;
class btFixedConstraint;

namespace marvek::physics {

/// The running joints. One holds while both its bodies are running too.
class Joints {
public:
    explicit Joints(btDynamicsWorld& dynamics);
    ~Joints();

    void Add(FixedJoint& component);
    void Remove(const FixedJoint& component);
    void Release(const Body& body);

    /// Before a step: follows the components, and the bodies' centres of mass.
    void Prepare();

private:
    struct Joint {
        FixedJoint* component;
        Body* own = nullptr;
        Body* other = nullptr;
        Pose ownInOther;
        std::unique_ptr<btFixedConstraint> constraint;
    };

    void Link(Joint& joint, Body& other);
    void Unlink(Joint& joint);

    btDynamicsWorld& dynamics_;
    std::vector<Joint> joints_;
};

}  // namespace marvek::physics
