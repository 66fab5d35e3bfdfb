#pragma once

#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace marvek {

/// Baked light that an object carries with it. It joins the scene's lightmaps whenever a scene has been loaded.
class TemplateLightmapData : public Component {
public:
    struct RendererInfo {
        Ref<Renderer> renderer;
        int lightmapIndex = 0;  ///< in `m_Lightmaps`
        Vec4 lightmapOffsetScale{1, 1, 0, 0};

        static void Describe(Description<RendererInfo>& type);
    };

    struct LightInfo {
        Ref<Light> light;
        int lightmapBaketype = 0;
        int mixedLightingMode = 0;

        static void Describe(Description<LightInfo>& type);
    };

    std::vector<RendererInfo> m_RendererInfo;
    std::vector<Asset<Texture>> m_Lightmaps;
    std::vector<Asset<Texture>> m_LightmapsDir;  ///< these two count only when they are as long as `m_Lightmaps`
    std::vector<Asset<Texture>> m_ShadowMasks;
    std::vector<LightInfo> m_LightInfo;

    void OnStart() override;
    void OnSceneLoaded() override;

private:
    /// Gives the place of each of `m_Lightmaps` in `lightmaps`.
    std::vector<int> AddTo(std::vector<Lightmap>& lightmaps) const;
};

}  // namespace marvek
