/*
 * Makes the raw sounds: tones from a running phase, struck resonators and seeded noise. Tone takes
 * its frequency as a signal, so a glide or a wavering pitch goes in sample by sample. Ring is a
 * struck Tone, Clang is a sum of Rings, and Band is filtered Hiss. Each random source starts a
 * generator of its own, so its result depends on the order of its draws as well as on the seed.
 */
#include "bake/sound/sources.h"

#include "engine/core/random.h"

namespace marvek::sound {

Signal Tone(const Signal& hertz, const Timbre& timbre) {
    double periods = 0;
    for (int i = 0; i < hertz.Size(); ++i) periods += static_cast<double>(hertz[i]) / kRate;
    // 10.4 periods in a loop become 10 by scaling each step by 10 / 10.4; at least one period is
    // kept.
    const double bend = hertz.Extent().loops && periods > 0 ? std::max(1.0, std::round(periods)) / periods : 1;

    Signal tone(hertz.Extent());
    double phase = 0;
    for (int i = 0; i < tone.Size(); ++i) {
        // Harmonics from half the sample rate up would fold back as false tones. At 5000 Hz the
        // fourth still sounds and the fifth is left out.
        for (int order = 1; order <= Count(timbre) && order * hertz[i] < kRate / 2; ++order) {
            tone[i] += timbre[order - 1] * static_cast<float>(std::sin(2 * std::numbers::pi * order * phase));
        }
        // Adding up the phase keeps the wave unbroken while the frequency changes.
        phase += bend * hertz[i] / kRate;
    }
    return tone;
}

Signal Tone(Span span, float hertz, const Timbre& timbre) {
    return Tone(Signal(span) + hertz, timbre);
}

Signal Sweep(Span span, float from, float to) {
    return Signal(span, [=](float t) { return from * std::pow(to / from, t / span.seconds); });
}

Signal Ring(float hertz, float decay) {
    // After seven decays less than a thousandth is left, so the cut is not heard.
    constexpr float kDecaysToSilence = 7;
    return Tone(Once(decay * kDecaysToSilence), hertz).Struck(0, decay);
}

Signal Clang(float lowHertz, float highHertz, int count, float decay, int seed) {
    Random random(seed);
    Signal clang(Once(0));
    for (int i = 0; i < count; ++i) {
        // Spread evenly by ratio: a draw of 0.5 between 1000 and 4000 Hz gives 2000 Hz, with 0.71
        // of the decay.
        const float ratio = std::pow(highHertz / lowHertz, random.Value());
        const float strength = random.Float(-1, 1);
        clang.Add(Ring(lowHertz * ratio, decay / std::sqrt(ratio)) * strength);
    }
    return clang.AtPeak(1);
}

Signal Hiss(Span span, int seed) {
    Random random(seed);
    return Signal(span, [&](float) { return random.Float(-1, 1); });
}

Signal Band(Span span, float lowHertz, float highHertz, int seed) {
    const Signal band = Hiss(span, seed).HighPass(lowHertz).LowPass(highHertz);
    return band * (1 / band.Level());
}

Signal Wander(Span span, float hertz, float depth, int seed) {
    Random random(seed);
    std::vector<float> stops(std::max(2, RoundToInt(span.seconds * hertz)));
    for (float& stop : stops) stop = 1 + random.Float(-depth, depth);
    return Signal(span, [&](float t) {
        const float place = t / span.seconds * static_cast<float>(stops.size());
        // The last stop leads back to the first, which closes a loop.
        const int passed = FloorToInt(place);
        return Lerp(stops[passed % stops.size()], stops[(passed + 1) % stops.size()], SmoothStep(Repeat(place, 1)));
    });
}

Signal Crackle(Span span, float perSecond, int seed) {
    Random random(seed);
    // The cube keeps the sign and shrinks small draws: 0.5 becomes 0.125.
    return Signal(span,
                  [&](float) { return random.Chance(perSecond / kRate) ? std::pow(random.Float(-1, 1), 3.0f) : 0; });
}

}  // namespace marvek::sound
