#pragma once

#include "engine/scene/component.h"

namespace marvek {

/// A star to pick up, on a trigger tagged "Race Bonus" under the race object. Its number is the digit after "bonus"
/// in its name ("bonus1" to "bonus3"), by which the room server moves it.
class RaceBonus : public Component {
public:
    static constexpr std::string_view kTag = "Race Bonus";
    static constexpr std::size_t kNumberAt = 5;  ///< in the name

    int bonus = 1;           ///< stars
    bool completed = false;  ///< taken, and waiting for the server to move it

    /// -1 when the name carries no digit there.
    int Number() const;

    /// Takes the star for the local player, unless it has been taken already. False when it had.
    bool Complete();

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace marvek
