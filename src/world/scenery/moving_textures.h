#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace marvek {

/// Scrolls the main texture of three groups of materials, each at its own velocity.
class QorAnimateMaterial : public Component {
public:
    std::vector<Asset<Material>> materialsGroup1, materialsGroup2, materialsGroup3;
    Vec2 Group1_AnimationDirection{}, Group2_AnimationDirection{}, Group3_AnimationDirection{};  ///< texture units/s

    void OnFrame() override;

private:
    std::array<Vec2, 3> offsets_{};
};

/// Scrolls the main texture of its materials sideways. The offset is shared and moves on once for each material in a
/// frame, so that neighbouring materials stand one step apart.
class QorMoveTexture : public Component {
public:
    static constexpr float kRate = 1.0f / 3;  ///< texture units per second, for each material
    static constexpr float kWrap = -5;        ///< where the offset starts again from 0

    std::vector<Asset<Material>> moveTextureMaterials;
    float offset = 0;

    void OnFrame() override;
};

/// Scrolls a named texture of its materials at a velocity, starting again once it has gone 5 across.
class QorMoveTexture2D : public Component {
public:
    static constexpr float kWrap = 5;

    std::vector<Asset<Material>> materials;
    std::string texture = "_MainTex";
    Vec2 speed{};  ///< texture units per second, for each material
    Vec2 offset{};

    void OnFrame() override;
};

/// Scrolls the main and bump textures of its renderer's shared material sideways, 50 seconds to a texture's width at
/// `speed` 1.
class MovingTexture : public Component {
public:
    static constexpr float kSlowdown = -50;
    static constexpr float kWrap = -5;

    float speed = 1;
    float offset = 0;

    void OnStart() override;
    void OnFrame() override;

private:
    Asset<Material> material_;
};

/// Gives a material its place in the drawing order.
class RenderQ : public Component {
public:
    Asset<Material> mat;
    int Queue = 4000;

    void OnCreate() override;
};

}  // namespace marvek
