#pragma once

#include <cstdint>

#include "engine/core/vector.h"

/// What the pieces of an online room's map ask of the game's room client, and what it hands back to them.
namespace marvek {

/// On the object "MarvekNetworkManager". Its senders go on the client's connection to the room server, and what is
/// handed over before the connection is up goes first once it is.
class RoomLink {
public:
    /// The logged-in player's account id; 0 when none.
    virtual int OwnUserId() const = 0;
    /// The room clock, s.
    virtual double RoomTime() const = 0;

    /// `PlayerGetBonusToServer`: the local player took bonus `bonusNumber`, which is to move to place `newPlace`.
    virtual void MoveBonusSendToServer(int bonusNumber, int newPlace) = 0;
    /// `LockActionToServer`, from the player of the own car.
    virtual void SendLockActionToServer(int lockId, int actionPos) = 0;
    /// `ChickenPosToClient` to every client; only where this process holds the room.
    virtual void SendChickenPosition(std::uint8_t id, float x, float y, float z, float a) = 0;

    /// The room's ball, once it is active; nullptr when it goes. The ball's positions from the server reach it.
    virtual void SetBall(class RoomBall* ball) = 0;

protected:
    ~RoomLink() = default;
};

/// A ball that the room server moves.
class RoomBall {
public:
    /// A position from the server.
    virtual void GetModelPos(const Vec3& pos) = 0;

protected:
    ~RoomBall() = default;
};

}  // namespace marvek
