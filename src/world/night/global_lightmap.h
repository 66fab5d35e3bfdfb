#pragma once

#include "world/sky/sky.h"

namespace marvek {

/// One texture of light over the whole ground plane, which every lit shader reads as "_GLM". The scene's
/// `GLMLightSource`s are stamped into it. A texel is 39 m wide: it is for the glow of a settlement, not of one lamp.
class GlobalLightmap : public Component {
public:
    static constexpr int kSize = 1024;  ///< texels

    enum class LightSourceMode { on, off, night_only, day_only };

    struct NewPixelInfo {
        float x = 0, y = 0;  ///< texels
        Color color;
        int mode = 0;
    };

    bool dinamic_update = false;  ///< rebuilds in every frame, and not only at dusk and dawn
    Asset<Texture> lightmap;
    std::vector<Asset<Texture>> add_textures;  ///< the stamps
    Ref<Sky> sky;                              ///< the scene's unless set
    float kn = 0.000025f;                      ///< repeats of the texture in a metre

    std::vector<NewPixelInfo> newPixels;
    int npixel = 0;
    bool nightPixelsUpdated = false;

    /// Does the next three: collects the stamps, draws them, and hands the texture to the shaders.
    void Rebuild();
    void UpdateWhole();
    void DrawNightPixels();
    void UpdateMaterials();

    Asset<Texture> GetTexture(int index, float angle, bool axialSymmetry) const;
    static Asset<Texture> RotateImage2(const Texture& texture, float degrees);
    void CopyTextureToNightPixels(const Texture& stamp, float u, float v, int mode, float intensity);
    void AddNPixel(float x, float y, const Color& color, int mode);
    static float RepeatOnce(float x) { return x < 0 ? x + kSize : x >= kSize ? x - kSize : x; }

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    bool IsNight() const { return sky && sky->isNight; }
    bool Shines(LightSourceMode mode) const;
};

class GLMLightSource : public Component {
public:
    std::vector<Ref<Object>> lightObjects;  ///< it shines at the first of these, or else at its own object
    int light_tex = 0;                      ///< in `GlobalLightmap::add_textures`
    float intensive = 1;
    bool axialSymmetry = true;  ///< else the stamp turns with the object
    GlobalLightmap::LightSourceMode lightSourceMode = GlobalLightmap::LightSourceMode::on;
};

/// Shifts the world, which is its own object, to keep the player "A5" in it near the origin.
class WorldAlign : public Component {
public:
    Ref<Object> trPlayer, trWorld;
    Ref<GlobalLightmap> lm;
    float dx = 0, dz = 0;  ///< this frame's shift, m
    Vec3 deltaPos;         ///< all shifts so far

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace marvek
