#pragma once

#include "engine/render/material.h"

namespace marvek {

enum class FogMode { Linear, Exponential };
enum class LightmapMode { NonDirectional, CombinedDirectional };

/// Baked light. Shaders read the colour map; the other two are kept for the tools that made them.
struct Lightmap {
    Asset<Texture> color;
    Asset<Texture> direction;
    Asset<Texture> shadowMask;

    static void Describe(Description<Lightmap>& type);
};

/// The light and air of the scene: `Graphics::Get().environment`. Each scene starts with these defaults, or with
/// those of its `SceneEnvironment`.
struct Environment {
    /// Light from all round. The three tints shape it: they scale what comes from above, the sides and below.
    Color ambient{0.6f, 0.63f, 0.68f};
    Color skyTint{1.06f, 1.09f, 1.14f};
    Color equatorTint{0.95f, 0.94f, 0.92f};
    Color groundTint{0.66f, 0.62f, 0.56f};

    Color subtractiveShadowColor = kBlack;  ///< what a shadow leaves of the sun's light

    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f};
    float fogStart = 0;        ///< m, for linear fog
    float fogEnd = 300;        ///< m, for linear fog
    float fogDensity = 0.01f;  ///< 1/m, for exponential fog

    Asset<Material> skybox;

    std::vector<Lightmap> lightmaps;
    LightmapMode lightmapMode = LightmapMode::NonDirectional;

    static void Describe(Description<Environment>& type);
};

/// Sets the environment when it is enabled.
class SceneEnvironment : public Component {
public:
    Environment settings;

    void OnEnable() override;
};

}  // namespace marvek
