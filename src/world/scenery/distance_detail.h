#pragma once

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"

namespace marvek {

/// Two levels of detail: the coarse renderers beyond `l2_sq_distance`, the fine ones within it.
class QorLOD2 : public Component {
public:
    int l2_sq_distance = 0;                  ///< m², from the camera
    std::vector<Ref<Renderer>> meshes_LOD1;  ///< near
    std::vector<Ref<Renderer>> meshes_LOD2;  ///< far

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<Object> camera_;
};

/// A glass or a sprite that fades out as the camera comes near, and is hidden from afar.
class QorTransparentRadius : public Component {
public:
    float visibleRadius = 100;  ///< by `SqrMagnitudeXZ`, m
    float minRad = 10;          ///< m; nearer is clear
    float maxRad = 20;          ///< m; farther is whole
    Asset<Material> TransparentMaterial;

    /// Of its tint, 0..1, for `distance` by `SqrMagnitudeXZ`.
    float Alpha(float distance) const;

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<Object> camera_;
    Color tint_{1, 1, 1, 1};
};

/// Sets how far the game draws when a car enters this place, such as the mouth of a tunnel.
class CameraFarPlane : public Component {
public:
    int FarPlane = 1000;  ///< m

    void OnTriggerEnter(Collider& other) override;
};

/// Cull distances for each layer, kept for a `LODcam` to take up.
class ClipPlanesCustom : public Component {
public:
    std::array<float, Layer::kCount> lodDistances{};  ///< m; 0 for the far clip distance
};

/// Holds the main camera's cull distances for each layer at its own. Never beside a "MarvekSettings", which writes
/// them too.
class LODcam : public Component {
public:
    std::array<float, Layer::kCount> lodDistances{};  ///< m; 0 for the far clip distance

    void OnFrame() override;
};

/// Switches the costly image effects off on the lower quality levels.
class EffectController : public Component {
public:
    static constexpr int kLowestLevelWithEffects = 3;

    // Each names an object, with ":Type" where it carries more than one component.
    Ref<Component> reflection;  ///< of the ground, drawn from a second view
    Ref<Component> glow;
    Ref<Component> edgeBlur;  ///< motion blur at the edges of the picture
    Ref<Component> colorCorrection;

    void OnFrame() override;
};

}  // namespace marvek
