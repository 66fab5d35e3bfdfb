#pragma once

#include "engine/scene/component.h"

/// Triggers of the test scenes that hand the player a car. Whatever enters them sets them off, not the car alone.
namespace marvek {

/// Stores the car that the player is to be given and loads the scene again by its name.
class CarGiftTrigger : public Component {
public:
    static constexpr std::string_view kKey = "PlayerCar";  ///< in the protected store
    static constexpr std::string_view kCar = "Brabus";

    void OnTriggerEnter(Collider&) override;
};

class BrabusGetScript : public CarGiftTrigger {};
class BrabusGetter : public CarGiftTrigger {};

}  // namespace marvek
