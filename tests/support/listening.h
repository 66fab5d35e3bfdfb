#pragma once

#include "engine/audio/wav.h"
#include "playtest/playtest.h"

/// Ears for tests. All but `Side` hear the mean of the channels.
namespace marvek {

/// Runs the game on and records its mix. `eachFrame` is called before each frame.
Pcm Listen(Playtest& game, double seconds, const std::function<void()>& eachFrame = {});

/// The part between two times, s.
Pcm Excerpt(const Pcm& sound, double from, double to);

/// Root mean square: of the whole, or of what lies between two frequencies.
float Level(const Pcm& sound);
float Level(const Pcm& sound, float lowHertz, float highHertz);

/// The largest sample of either channel; above 1 it clips.
float Peak(const Pcm& sound);

/// The strongest frequency in a range, Hz.
float Pitch(const Pcm& sound, float lowHertz = 20, float highHertz = 10'000);

/// -1 when all is on the left, 1 when all is on the right.
float Side(const Pcm& sound);

/// How far the sharpest kink stands out from the 40 ms around it. Tones, noise and engines stay under `kClick`; a
/// waveform that is cut goes far over.
float Clickiness(const Pcm& sound);
inline constexpr float kClick = 12;

}  // namespace marvek
