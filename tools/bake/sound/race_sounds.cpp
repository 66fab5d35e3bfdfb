#include "bake/sound/sound_recipe.h"
#include "bake/sound/sources.h"
#include "engine/core/math.h"

namespace marvek::sound {
namespace {

/// One "bok" of a hen: a nasal, rasping voice that jumps up and falls away.
Signal Bok(float seconds, float hertz, int seed) {
    const Span span = Once(seconds);
    const Signal pitch(span, [=](float time) {
        const float share = time / seconds;
        return hertz * (1 + 0.45f * SmoothStep(share / 0.15f) - 0.55f * SmoothStep((share - 0.25f) / 0.75f));
    });
    Timbre throat;
    for (int harmonic = 1; harmonic <= 18; ++harmonic) throat.push_back((harmonic % 2 ? 1.0f : 0.6f) / harmonic);
    const Signal voice = Tone(pitch * Wander(span, 40, 0.04f, seed), throat) * Wander(span, 60, 0.3f, seed + 1) +
                         Band(span, 1500, 4500, seed + 2) * 0.05f;
    return voice.Resonance(1100, 3, 5).Resonance(2400, 4, 3).HighPass(300).Faded(0.006f, 0.5f * seconds);
}

/// A startled hen: a few short boks and a long squawk.
Signal Squawk(float hertz, int seed) {
    Signal cry = Bok(0.09f, hertz, seed) * 0.7f;
    cry.Add(Bok(0.08f, hertz * 1.06f, seed + 5) * 0.6f, 0.14f);
    cry.Add(Bok(0.38f, hertz * 1.25f, seed + 9), 0.27f);
    return cry.AtPeak(0.7f);
}

/// A pickup: two bright bell notes a fifth apart, the second over the first.
Signal Chime() {
    const auto bell = [](float hertz) { return Ring(hertz, 0.35f) + Ring(hertz * 2.76f, 0.08f) * 0.25f; };
    return bell(1318.5f).Add(bell(1975.5f), 0.09f).Faded(0.002f, 0.2f).AtPeak(0.55f);
}

}  // namespace

RECIPE(RaceSounds) {
    AddSound(plan, "Race/Sounds/cluck1", [] { return Squawk(520, 3); });
    AddSound(plan, "Race/Sounds/cluck2", [] { return Squawk(610, 11); });
    AddSound(plan, "Effects/Sounds/cone_complete", Chime);
}

}  // namespace marvek::sound
