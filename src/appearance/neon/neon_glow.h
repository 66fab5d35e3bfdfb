#pragma once

#include "appearance/ground/ground_quad.h"
#include "engine/render/material.h"

namespace marvek {

/// Keeps the neon's pool of light on the ground under its parent.
class CarNeon : public GroundQuad {
public:
    void OnCreate() override;
    void OnFrame() override;
};

/// A glow that spreads and fades as the car rises.
class NeonMaterialShade : public GroundQuad {
public:
    Asset<Material> neon_material;       ///< replaced by a copy when it starts
    std::vector<Ref<Object>> renderers;  ///< the meshes of the glow

    Color neon_startColor;
    Vec3 groundPos;
    float distance_to_ground = 0;  ///< m
    std::vector<Vec3> scales;      ///< of `renderers`, as they were made

    void OnCreate() override { layerMask = AllButTheCar(); }
    void OnStart() override;
    void OnFrame() override;
};

/// A marker for artists; it does nothing.
class QorSpecialMaterial : public Component {};

}  // namespace marvek
