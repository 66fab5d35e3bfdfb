#pragma once

#include "engine/scene/object.h"

/// What a car needs of the world, of its appearance and of the network.
namespace marvek {

/// Finds the ground: on the scene's object "MarvekPhysics".
class GroundProbe {
public:
    static constexpr float kNoGround = -12000;

    /// The height of the ground straight below `pos`, or `kNoGround`.
    virtual float GetTerrainHeightUnderFeet(const Vec3& pos) const = 0;

protected:
    ~GroundProbe() = default;
};

class NumberPlate {
public:
    /// Its car has been spawned. `netShadow` is set on another player's.
    virtual void Init(bool online, bool netShadow) = 0;

protected:
    ~NumberPlate() = default;
};

/// The player whose car this is, on the car's root in an online room.
class CarOwner {
public:
    virtual bool IsLocalPlayer() const = 0;
    virtual int PlayerId() const = 0;

protected:
    ~CarOwner() = default;
};

/// What the network tells of the engine of another player's car, on its root.
struct RemoteEngine {
    float state_rpm = 0;
    bool state_throttle = false;

protected:
    virtual ~RemoteEngine() = default;
};

/// A player's name, which floats over the car or over the driver on foot.
class NameTag {
public:
    virtual void Follow(Ref<Object> target) = 0;

protected:
    ~NameTag() = default;
};

}  // namespace marvek
