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

/// A door of the map whose state the room server keeps.
class RoomDoor {
public:
    virtual int DoorId() const = 0;

protected:
    ~RoomDoor() = default;
};

/// A lock of the map whose program position the room server keeps.
class RoomLock {
public:
    virtual int LockId() const = 0;

protected:
    ~RoomLock() = default;
};

/// On a player's car "car_" + id in a room.
class RoomCar {
public:
    virtual std::string PlayerNick() const = 0;

protected:
    ~RoomCar() = default;
};

/// A player's name tag over the car, flat or in the world; all go when the room is left.
class RoomTag {
protected:
    virtual ~RoomTag() = default;
};

/// On the race map "RaceFree": the physics layers that its pieces need while it is driven.
class RaceLayers {
public:
    virtual void ApplyLayersPhysic(bool apply) = 0;

protected:
    ~RaceLayers() = default;
};

}  // namespace marvek
