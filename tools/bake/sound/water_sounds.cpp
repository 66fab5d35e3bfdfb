#include <cmath>

#include "bake/sound/sound_recipe.h"
#include "bake/sound/sources.h"
#include "engine/core/math.h"

namespace marvek::sound {
namespace {

/// A wave breaking on sand: a low roar that swells with the crest, then the hiss of the wash running up the beach.
Signal Surf() {
    constexpr float kSeconds = 2.6f;
    const Span span = Once(kSeconds);
    const Signal swell(span, [](float time) { return SmoothStep(time / 0.35f) * std::exp(-1.4f * time); });
    const Signal wash(span, [](float time) {
        return SmoothStep((time - 0.3f) / 0.6f) * std::exp(-1.1f * std::max(time - 0.5f, 0.0f));
    });
    const Signal roar = Band(span, 60, 900, 7) * Wander(span, 6, 0.35f, 8);
    const Signal hiss = Band(span, 1500, 7000, 9) * Wander(span, 14, 0.5f, 10);
    return (roar * swell + hiss * wash * 0.35f).Faded(0.05f, 0.8f).AtPeak(0.6f);
}

}  // namespace

RECIPE(WaterSounds) {
    AddSound(plan, "Water/Sounds/surf", Surf);
}

}  // namespace marvek::sound
