/*
 * Synthesizes two cattle calls from one model of a voice. Lowing builds a harmonic tone on a
 * moving pitch, then blends a dull hum with a brighter, resonant copy that fades in as the mouth
 * opens. The recipe varies length, pitch and strain, where more strain means a rougher and
 * brighter voice.
 */
#include "bake/sound/sound_recipe.h"
#include "bake/sound/sources.h"
#include "engine/core/math.h"

namespace marvek::sound {
namespace {

/// A hum through the nose that opens into a vowel, while the pitch rises to `hertz` and sinks again.
Signal Lowing(float seconds, float hertz, float strain) {
    const Span span = Once(seconds);
    const Signal pitch(span, [=](float time) {
        const float share = time / seconds;
        // At 132 Hz the call starts at 92, reaches 132 after 30% of its length, holds until 60%,
        // and ends near 98.
        return hertz * (0.7f + 0.3f * SmoothStep(share / 0.3f) - 0.26f * SmoothStep((share - 0.6f) / 0.4f));
    });
    Timbre cords;
    for (int harmonic = 1; harmonic <= 24; ++harmonic) cords.push_back(1.0f / harmonic);
    const Signal voice =
        Tone(pitch * Wander(span, 22, 0.012f * strain, 1), cords) * Wander(span, 35, 0.15f * strain, 2) +
        Band(span, 300, 2500, 3) * (0.02f * strain);
    // The mouth stays shut for the first 12% of the call and is fully open at 37%.
    const Signal opening(span, [=](float time) { return SmoothStep((time / seconds - 0.12f) / 0.25f); });
    const Signal mouth = voice.Resonance(420, 4, 4).Resonance(820, 5, 5).LowPass(1100 * strain);
    return (voice.LowPass(260) + mouth * opening * 0.6f).Faded(0.12f, 0.3f * seconds).AtPeak(0.8f);
}

}  // namespace

RECIPE(AnimalSounds) {
    AddSound(plan, "Animals/Sounds/moo", [] { return Lowing(1.9f, 132, 1); });
    AddSound(plan, "Animals/Sounds/bellow", [] { return Lowing(1.1f, 205, 2); });
}

}  // namespace marvek::sound
