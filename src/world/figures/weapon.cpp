/*
 * Counts physics steps while Shoot is set and rounds remain, and throws a copy of the bullet out
 * of the muzzle whenever the count is full.
 */
#include "world/figures/weapon.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

void Weapon::OnPhysicsStep() {
    if (Shoot && Ammo > 0) Shot();
}

void Weapon::Shot() {
    // At the default Rate of 5, 49 calls only count and the 50th fires. The count is kept while
    // Shoot is off.
    if (++R < Rate * kStepsPerRate) return;
    const Ref<Object> copy = Instantiate(bullet->Root(), OutSpawm->Position(), Quat());
    copy->Get<Rigidbody>()->SetVelocity(OutSpawm->Forward() * kMuzzleSpeed);
    R = 0;
    --Ammo;
}

COMPONENT(Weapon) {
    FIELDS(bullet, OutSpawm, Ammo, Rate, Shoot, R, kind);
    METHODS(Shot);
}

}  // namespace marvek
