#pragma once

#include <memory>

#include "engine/core/vector.h"
#include "engine/scene/system.h"

namespace marvek {

namespace physics {
class World;
}

/// Simulates the scene's bodies. Gravity and layer pairs start as "physics.json" says; changes outlive the scene.
class Physics final : public Service<Physics> {
public:
    Physics();
    ~Physics() override;

    /// m/s²
    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    /// Whether colliders on two layers meet, as solids and as triggers. Rays go by their own masks.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    void BeginPhysics() override;
    void StepPhysics() override;
    void EndPhysics(float blend) override;

    /// For the physics components.
    physics::World& World() const { return *world_; }

private:
    std::unique_ptr<physics::World> world_;
};

}  // namespace marvek
