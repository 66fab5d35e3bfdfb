#pragma once

#include "common/car_roles.h"
#include "common/water_roles.h"
#include "world/water/water_areas.h"

namespace marvek {

/// Answers how high water and ground are. On the scene's object "MarvekPhysics".
class MarvekPhysics : public Component, public GroundProbe, public WaterProbe {
public:
    std::vector<Ref<BoxCollider>> WaterObjectsColliders;

    /// Finds the scene's water; again after a map has been put in.
    void Init();
    void OnStart() override { Init(); }

    /// The height of the surface straight below `point`.
    static std::optional<float> PointUpWater(const Vec3& point);
    float GetWaterHeight(const Vec3& point) const;
    bool isInWaterArea(const Vec3& point) const;

    float GetTerrainHeightUnderFeet(const Vec3& pos) const override;
    WhatAroundInfo WhatAround(const Vec3& pos) const override;
};

}  // namespace marvek
