#pragma once

#include <string>

/// What the network manager asks of the room's objects, which the room's map and cars bring.
namespace marvek {

/// On the objects "Dragzone1" and "Dragzone2": a race whose lights follow the room's clock.
class RoomClockFollower {
public:
    /// Takes its light state from the manager's `roomTime` again.
    virtual void SetServerTime() = 0;
    virtual void RemovePlayerWithID(int id) = 0;

protected:
    ~RoomClockFollower() = default;
};

/// On a player's car "car_" + id in a room.
class RoomCar {
public:
    virtual std::string PlayerNick() const = 0;

protected:
    ~RoomCar() = default;
};

}  // namespace marvek
