#pragma once

#include "engine/assets/template.h"
#include "engine/scene/component.h"

namespace marvek {

/// A gun that fires copies of `bullet` from its muzzle while it is told to shoot and has rounds left.
class Weapon final : public Component {
public:
    enum class Kind { Empty, Pistol, Shotgun, Rifle };

    static constexpr int kStepsPerRate = 10;   ///< physics steps between shots for each unit of `Rate`
    static constexpr float kMuzzleSpeed = 20;  ///< m/s

    Asset<Template> bullet;  ///< its root carries a `Rigidbody`
    Ref<Object> OutSpawm;    ///< the muzzle, which fires along its +z
    int Ammo = 50;
    int Rate = 5;  ///< in tens of physics steps between shots
    bool Shoot = false;
    int R = 0;  ///< physics steps since the last shot
    Kind kind = Kind::Empty;

    /// Counts one step towards the next shot, and fires it when it is due.
    void Shot();

    void OnStart() override { Shoot = false; }
    void OnPhysicsStep() override;
};

}  // namespace marvek
