#include "engine/physics/world/dynamics.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace marvek::physics {

Dynamics::Dynamics() : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration) {
    // No flags: contacts are kept to one distance, whatever the size of the shapes.
    dispatcher.setDispatcherFlags(0);
    btContactSolverInfo& settings = getSolverInfo();
    settings.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    settings.m_restitutionVelocityThreshold = 1;  // m/s; what lands more softly stays down
    // Overlap is undone by moving bodies apart and never by speeding them up, which would make them hop.
    settings.m_splitImpulsePenetrationThreshold = 0;
}

/// Bodies that are near or joined are solved together, and sleep and wake together.
void Dynamics::calculateSimulationIslands() {
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    const auto unite = [&islands](const btCollisionObject& a, const btCollisionObject& b) {
        if (a.isStaticOrKinematicObject() || b.isStaticOrKinematicObject()) return;
        islands.getUnionFind().unite(a.getIslandTag(), b.getIslandTag());
    };
    islands.updateActivationState(this, &dispatcher);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        unite(*manifold.getBody0(), *manifold.getBody1());
    }
    for (int i = 0; i < getNumConstraints(); ++i)
        unite(getConstraint(i)->getRigidBodyA(), getConstraint(i)->getRigidBodyB());
    islands.storeIslandActivationState(this);
}

}  // namespace marvek::physics
