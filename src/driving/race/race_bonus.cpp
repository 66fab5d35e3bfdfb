/*
 * Lets the local player's car take a pickup once and hands it to the race on the root object,
 * which frees it again by clearing completed.
 */
#include "driving/race/race_bonus.h"

#include "common/car_roles.h"
#include "driving/race/race.h"
#include "engine/physics/collider.h"
#include "engine/scene/describe.h"

namespace marvek {

// Reads the one character at index 5 and doesn't check what precedes it: "bonus2" gives 2,
// "bonus12" gives 1 and "bonus" gives -1.
int RaceBonus::Number() const {
    const std::string& name = Owner().Name();
    if (name.size() <= kNumberAt || name[kNumberAt] < '0' || name[kNumberAt] > '9') return -1;
    return name[kNumberAt] - '0';
}

bool RaceBonus::Complete() {
    if (completed) return false;
    // Set before the race is told, so another trigger can't credit the same star again.
    completed = true;
    if (const auto race = Owner().Root().Get<Race>()) race->CompleteBonus(Owner(), bonus);
    return true;
}

void RaceBonus::OnTriggerEnter(Collider& other) {
    if (other.Owner().Tag() != "Player" || completed) return;
    // Another player's car takes it on that player's phone, which tells the server.
    const auto owner = other.Owner().Root().Get<CarOwner>();
    if (owner && owner->IsLocalPlayer()) Complete();
}

COMPONENT(RaceBonus) {
    FIELDS(bonus, completed);
}

}  // namespace marvek
