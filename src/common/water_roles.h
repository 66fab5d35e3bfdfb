#pragma once

#include "engine/core/vector.h"

/// What the driver on foot needs of water.
namespace marvek {

/// Heights are those of the world; one that was not found is `GroundProbe::kNoGround`.
struct WhatAroundInfo {
    bool isInWaterArea = false;
    float waterDepth = 0;
    float waterHeight = 0;
    float floorHeight = waterHeight - waterDepth;
};

/// On the scene's object "MarvekPhysics".
class WaterProbe {
public:
    /// The water and the ground straight below `pos`.
    virtual WhatAroundInfo WhatAround(const Vec3& pos) const = 0;

protected:
    ~WaterProbe() = default;
};

/// On "Effects/WaterSplashRound".
class Splash {
public:
    virtual void Init(float size) = 0;

protected:
    ~Splash() = default;
};

}  // namespace marvek
