/*
 * Adds an object's baked lightmaps to the scene's list and points its renderers and lights at the
 * baked data. AddTo() turns indices into the object's own list into places in the scene's list,
 * and OnSceneLoaded() must have these before it can set up the renderers. OnStart() takes the same
 * path for an object that came with the scene.
 */
#include "world/night/template_lightmap_data.h"

#include "engine/core/clock.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

void RenewShaders(const Renderer& renderer) {
    for (const Asset<Material>& material : renderer.SharedMaterials()) {
        if (!material) continue;
        // Looks the shader up again by its path; when none is found the material keeps the one it
        // has.
        if (const auto shader = TryLoad<Shader>(material->GetShader()->Path())) material->SetShader(shader);
    }
}

}  // namespace

std::vector<int> TemplateLightmapData::AddTo(std::vector<Lightmap>& lightmaps) const {
    const int known = Count(lightmaps);
    std::vector<int> places;
    for (int i = 0; i < Count(m_Lightmaps); ++i) {
        // Only maps present before this call are searched. With 3 known, two new maps get places 3
        // and 4, and a later call on the same list finds them there again.
        int place = known - 1;
        while (place >= 0 && lightmaps[place].color != m_Lightmaps[i]) --place;
        if (place < 0) {
            const auto companion = [&](const auto& maps) {
                return maps.size() == m_Lightmaps.size() ? maps[i] : nullptr;
            };
            place = Count(lightmaps);
            lightmaps.push_back({m_Lightmaps[i], companion(m_LightmapsDir), companion(m_ShadowMasks)});
        }
        places.push_back(place);
    }
    return places;
}

// The engine tells only kept objects of a load. One that came with the scene starts before any time has passed.
void TemplateLightmapData::OnStart() {
    if (Time::SinceSceneLoad() == 0) OnSceneLoaded();
}

void TemplateLightmapData::OnSceneLoaded() {
    LogInfo("TemplateLightmapData.OnSceneLoaded");
    if (m_RendererInfo.empty()) return;
    Environment& environment = Graphics::Get().environment;
    const std::vector<int> places = AddTo(environment.lightmaps);
    // One null direction map is enough to set the scene's mode to non-directional.
    const bool directional = m_LightmapsDir.size() == m_Lightmaps.size() &&
                             std::count(m_LightmapsDir.begin(), m_LightmapsDir.end(), nullptr) == 0;
    environment.lightmapMode = directional ? LightmapMode::CombinedDirectional : LightmapMode::NonDirectional;

    for (const auto& [renderer, index, offsetScale] : m_RendererInfo) {
        renderer->lightmapIndex = At(places, index);
        renderer->lightmapScaleOffset = offsetScale;
        RenewShaders(*renderer);
    }
    for (const auto& [light, bakeType, mixedMode] : m_LightInfo) light->baking = {true, bakeType, mixedMode, 0, 0};
}

RECORD(TemplateLightmapData::RendererInfo) {
    FIELDS(renderer, lightmapIndex, lightmapOffsetScale);
}

RECORD(TemplateLightmapData::LightInfo) {
    FIELDS(light, lightmapBaketype, mixedLightingMode);
}

COMPONENT(TemplateLightmapData) {
    FIELDS(m_RendererInfo, m_Lightmaps, m_LightmapsDir, m_ShadowMasks, m_LightInfo);
}

}  // namespace marvek
