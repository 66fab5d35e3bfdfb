/*
 * Passes one background's choices to the camera, the settings and the sky at the start, then
 * drives its lamp materials each frame. Whichever of these is not found is passed over.
 */
#include "world/sky/background.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "shell/graphics/marvek_settings.h"
#include "vehicle/camera/car_camera.h"
#include "world/water/in_water.h"

namespace marvek {

void Background::OnStart() {
    if (const auto camera = Find<CarCamera>("Cam")) camera->SetUpForBackground();

    const bool allowsFog = max_fog_density == 1;
    if (const auto settings = Find<MarvekSettings>("MarvekSettings")) settings->CAN_BE_FOG = allowsFog;
    sky = Find<Sky>("Sky");
    if (sky) {
        // Set before `BackgroundLoaded()`, so that the sky already has this background's choice
        // when it is called.
        sky->hideFog = !allowsFog;
        sky->BackgroundLoaded();
    }

    // The water view is on only where the scene has an object "WaterArea1".
    if (const auto view = Find<QorWaterCamera>("Cam")) view->SetEnabled(static_cast<bool>(Find("WaterArea1")));
}

void Background::OnFrame() {
    static const PropertyId kEmission("_EmissionLM");
    const bool night = sky && sky->isNight;
    for (int i = 0; i < Count(lightMaterials); ++i) {
        // The two lists go by the same index; by day, or without a sky, the glow is written as 0.
        if (lightMaterials[i]) lightMaterials[i]->SetFloat(kEmission, night ? At(lightMaterialsMaxBrightness, i) : 0);
    }
}

COMPONENT(Background) {
    FIELDS(far_view_distance, max_fog_density, hide_sky, AmbientColor, SetSkyCycleWithServerTimeDiv1200, lightMaterials,
           lightMaterialsMaxBrightness, sky);
}

}  // namespace marvek
