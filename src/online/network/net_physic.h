#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace marvek {

class Rigidbody;

/// The networked physics of a player's car. Its operations are kept empty: the room's pushes between cars travel, and
/// the cars' own physics answers them.
class NetPhysic : public Component {
public:
    static constexpr float _delta_impulse = 0.2f;
    static constexpr float _delta_force = 0.2f;

    bool netshadow = false;  ///< on another player's copy of a car
    float mass = 0;          ///< kg
    Vec3 force;              ///< N, gathered
    Vec3 forcePoint;
    int activeCollisionId = 0;
    Ref<Rigidbody> rb;

    void AddForce(const Vec3&) {}
    void AddForceAtPosition(const Vec3&, const Vec3&) {}
    void ApplyImpulseFromOtherClient(int, const Vec3&, const Vec3&, float) {}
};

/// A check of the bit packing: when it first becomes active it writes an 8-bit array with only bit 7 set to the log.
class PackUpgrades : public Component {
public:
    void OnStart() override;

    /// Each 8 entries make one byte, entry j weighing 2 to the power j, and the bytes read as ASCII.
    static std::string BitArrayToStr(const std::vector<bool>& bits);
};

/// "Utility/ServerShutdown": 3 s after it appears it stops the room served here, restores the garage, and goes.
class ServerShutdown : public Component {
public:
    static constexpr float kDelay = 3;       ///< s
    static constexpr float kOnceMore = 100;  ///< s that its start moves on, so that it fires once

    float startTime = 0;  ///< s

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace marvek
