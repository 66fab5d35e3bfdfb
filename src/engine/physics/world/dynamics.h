#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace marvek::physics {

/// What Bullet's world is built from, as a base so that it is there first.
struct DynamicsParts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
};

/// Bullet's world, holding the bodies and joints only. It solves, integrates and puts to sleep; the contact points are
/// put into its dispatcher beforehand. Its own search would walk every object in each step, and know a body's
/// colliders only as one shape with one layer and one surface.
class Dynamics final : public DynamicsParts, public btDiscreteDynamicsWorld {
public:
    Dynamics();

private:
    void calculateSimulationIslands() override;

    void performDiscreteCollisionDetection() override {}
    void predictUnconstraintMotion(btScalar) override {}
    void createPredictiveContacts(btScalar) override {}
    void saveKinematicState(btScalar) override {}
};

}  // namespace marvek::physics
