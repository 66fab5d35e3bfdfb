#pragma once

#include "engine/scene/object.h"

/// What the car, its camera and the driving scene need of each other and of the world.
namespace marvek {

/// On the object "GameControl".
class DrivingScene {
public:
    /// Empty until one has been placed.
    virtual Ref<Object> PlayerCar() const = 0;
    virtual bool InFactoryMode() const = 0;

    /// The tow truck: puts the car back on the road.
    virtual void RestorePlayer() = 0;

    struct Trip {
        float distance = 0;  ///< in a straight line from where the car was placed, m
        float seconds = 0;
        bool online = false;
    };

    virtual Trip TripSoFar() const = 0;

protected:
    ~DrivingScene() = default;
};

/// On the object "GameControl", which the garage holds for online rooms.
class DriveStarter {
public:
    /// Starts the scene's driving for the mode that is stored, online or not.
    virtual void Activate() = 0;

protected:
    ~DriveStarter() = default;
};

/// On the objects "Road1" and "Road2".
class RoadNodes {
public:
    /// In order along the road; each faces the way that the road runs there.
    virtual const std::vector<Ref<Object>>& NodesAlong() const = 0;

protected:
    ~RoadNodes() = default;
};

/// On the object "Background".
class Backdrop {
public:
    /// m
    virtual float FarViewDistance() const = 0;

protected:
    ~Backdrop() = default;
};

/// On the object "Sky".
class SkyDome {
public:
    virtual void SetSphereScale(float scale) = 0;

protected:
    ~SkyDome() = default;
};

/// Scenery that reflects what is around the player's car.
class ProbeFollower {
public:
    virtual void SetPlayerAsAnchor(Object& car) = 0;

protected:
    ~ProbeFollower() = default;
};

}  // namespace marvek
