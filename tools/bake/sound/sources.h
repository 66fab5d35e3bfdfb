#pragma once

#include "bake/sound/signal.h"

/// What sounds are made of. The same seed gives the same noise.
namespace marvek::sound {

/// The strengths of a tone's harmonics, from the fundamental up.
using Timbre = std::vector<float>;

/// In a loop the frequency is bent just enough for a whole number of periods.
Signal Tone(const Signal& hertz, const Timbre& timbre = {1});
Signal Tone(Span span, float hertz, const Timbre& timbre = {1});

/// Glides from one value to another by equal ratios, as a pitch does. Both must be above 0.
Signal Sweep(Span span, float from, float to);

/// A struck resonator: a sine that falls to a third in every `decay` s.
Signal Ring(float hertz, float decay);

/// A struck piece of metal or glass: `count` resonators at random between two frequencies, the higher ones shorter.
Signal Clang(float lowHertz, float highHertz, int count, float decay, int seed);

/// White noise, -1..1.
Signal Hiss(Span span, int seed);

/// Noise between two frequencies, at a level of 1.
Signal Band(Span span, float lowHertz, float highHertz, int seed);

/// Drifts smoothly between random values within `depth` of 1, `hertz` times a second. Multiply by it for gusts,
/// flutter or an unsteady pitch.
Signal Wander(Span span, float hertz, float depth, int seed);

/// Ticks at random times, most of them small; filter them into gravel, rain or fire.
Signal Crackle(Span span, float perSecond, int seed);

}  // namespace marvek::sound
