#include "bake/sound/sound_recipe.h"
#include "bake/sound/sources.h"

namespace marvek::sound {
namespace {

/// A soft, woody tick that bears being heard a thousand times.
Signal Click() {
    const Signal body = Tone(Sweep(Once(0.07f), 760, 480)).Struck(0.0006f, 0.009f);
    const Signal tick = Ring(1850, 0.004f) * 0.45f + Band(Once(0.02f), 2000, 6000, 1).Struck(0.0002f, 0.0015f) * 0.2f;
    return (body + tick).AtPeak(0.5f);
}

}  // namespace

RECIPE(InterfaceSounds) {
    AddSound(plan, "GUI/Sounds/click", Click);
}

}  // namespace marvek::sound
