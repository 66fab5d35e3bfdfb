/*
 * Hands a scene's light and air settings to Graphics and describes their fields.
 */
#include "engine/render/environment.h"

#include "engine/render/graphics.h"
#include "engine/scene/describe.h"

namespace marvek {

void SceneEnvironment::OnEnable() {
    // This is a copy, so later changes to settings wait for the next enabling.
    Graphics::Get().environment = settings;
}

RECORD(Lightmap) {
    FIELDS(color, direction, shadowMask);
}

RECORD(Environment) {
    FIELDS(ambient, skyTint, equatorTint, groundTint, subtractiveShadowColor);
    FIELDS(fog, fogMode, fogColor, fogStart, fogEnd, fogDensity, skybox, lightmaps, lightmapMode);
}

ENGINE_COMPONENT(SceneEnvironment) {
    FIELDS(settings);
}

}  // namespace marvek
