/*
 * Uses its own object as a pointer: puts it at a sample's place in the sky, aims it at the sky
 * object and stores the rotation it got. While `start_fill` is set it tries each frame until a sky
 * is found, then does all four sets in one frame and stops.
 */
#include "world/sky/auto_fill_sky_light.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

void AutoFillSkyLightQFromUv::OnFrame() {
    if (!start_fill || filled) return;
    const auto sky = Find<Sky>("Sky");
    if (!sky) return;
    for (Sky::Samples* set : {&sky->samples_morning, &sky->samples_day, &sky->samples_night, &sky->samples_evening}) {
        Fill(*sky, *set);
    }
    filled = true;
}

void AutoFillSkyLightQFromUv::Fill(const Sky& sky, Sky::Samples& samples) {
    for (int i = 0; i < Count(samples); ++i) {
        LogInfo("Array.lenght={}, index={}", samples.size(), i);
        Owner().SetPosition(sky.UvToWorld(samples[i].LightOnUvPos));
        // Has to follow the move, as the direction is taken from where the object now stands.
        Owner().LookAt(sky.Owner().Position());
        samples[i].LightRotation = Owner().Rotation();
    }
}

COMPONENT(AutoFillSkyLightQFromUv) {
    FIELDS(start_fill, filled);
}

}  // namespace marvek
