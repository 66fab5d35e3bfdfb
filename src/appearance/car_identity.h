#pragma once

#include "appearance/roles.h"

/// Which car a piece of a look belongs to, and whose it is.
namespace marvek {

/// The car that `part` is fitted to, or that the figure it is on drives; failing both, the top of its tree.
Object& CarOf(Object& part);

/// What begins the car's keys in the stores; empty for what is no car.
std::string CarNameOf(const Object& car);

/// Empty for a car that no room has spawned, which is offline whatever the game is.
Ref<LookPublisher> RoomLinkOf(const Object& car);

/// For a car in a room.
bool IsLocalPlayersCar(const Object& car);

}  // namespace marvek
