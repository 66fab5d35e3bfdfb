#pragma once

#include <array>

#include "engine/scene/object.h"

namespace marvek {

/// What a driver in a test or a script works with: the pedals, the steering, and the key that starts the engine.
enum class Pedal { kThrottle, kBrake, kLeft, kRight, kStarter };

/// The hands of a driver in a test or a script: on the keys, or with a finger on each control that the screen shows, as
/// a player on a phone drives. Nothing reaches the game before its next frame, which the driver runs himself.
class DriverHands {
public:
    enum class Way { kKeys, kFingers };

    explicit DriverHands(Way way = Way::kKeys) : way_(way) {}
    DriverHands(const DriverHands&) = delete;
    DriverHands& operator=(const DriverHands&) = delete;
    ~DriverHands();

    /// Changes nothing when the pedal is already so.
    void Hold(Pedal pedal, bool down);
    void LetGo();

private:
    Way way_;
    std::array<bool, 5> held_{};
    std::array<int, 5> fingers_{};  ///< that hold the controls on the screen
};

}  // namespace marvek
