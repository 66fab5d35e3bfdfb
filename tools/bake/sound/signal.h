#pragma once

#include <functional>
#include <string>
#include <vector>

/// Sound synthesis. A sound is an expression: sources (sources.h) are filtered, shaped and added up.
///
///     const Signal knock = Ring(180, 0.05f) + Hiss(Once(0.2f), 1).BandPass(900).Struck(0.001f, 0.02f);
///     const std::string wav = knock.AtPeak(0.8f).Wav();
namespace marvek::sound {

inline constexpr int kRate = 44'100;  ///< samples a second

/// How long a signal is, and whether its end runs into its beginning.
struct Span {
    float seconds = 0;
    bool loops = false;
};

constexpr Span Once(float seconds) {
    return {seconds, false};
}

constexpr Span Loop(float seconds) {
    return {seconds, true};
}

/// Mono sound. A looping signal is a circle to every filter and to `Add`, so it has no seam to hide.
class Signal {
public:
    /// Silence.
    explicit Signal(Span span);

    /// `value` is asked for each sample in turn, with its time in s.
    Signal(Span span, const std::function<float(float)>& value);

    Span Extent() const { return {static_cast<float>(Size()) / kRate, loops_}; }
    int Size() const { return static_cast<int>(samples_.size()); }
    float operator[](int index) const { return samples_[index]; }
    float& operator[](int index) { return samples_[index]; }
    float Peak() const;
    float Level() const;  ///< root mean square

    /// Mixes `other` in from `at` seconds on. What runs over the end wraps round a loop, and lengthens anything else.
    Signal& Add(const Signal& other, float at = 0);

    // Filters. A higher `q` is narrower and rings longer.

    Signal LowPass(float hertz, float q = 0.707f) const;
    Signal HighPass(float hertz, float q = 0.707f) const;
    Signal BandPass(float hertz, float q = 1) const;

    /// Multiplies what lies around `hertz` by `gain`, and keeps the rest.
    Signal Resonance(float hertz, float q, float gain) const;

    /// Echoes that return every `seconds`, weakened by `feedback` and dulled above `hertz`: a pipe or a room.
    /// An open pipe turns its echo over, which is a negative `feedback`.
    Signal Echoes(float seconds, float feedback, float hertz) const;

    /// Rounds off the peaks as an overdriven amplifier does: gently at 1, harshly at 5.
    Signal Saturated(float drive) const;

    // Envelopes and levels

    /// Rises for `attack` s, and then falls to a third in every `decay` s.
    Signal Struck(float attack, float decay) const;
    Signal Faded(float inSeconds, float outSeconds) const;
    Signal AtPeak(float peak) const;

    /// With this root mean square, and any peak that would clip rounded off.
    Signal AtLevel(float level) const;

    /// The bytes of a WAV file that sounds like this when it is played at `pitch`. Throws if it would clip.
    std::string Wav(float pitch = 1) const;

private:
    /// Passes the samples through `step`, which keeps state.
    template <class Step>
    Signal Filtered(Step step) const;

    std::vector<float> samples_;
    bool loops_;
};

inline Signal operator+(Signal a, const Signal& b) {
    return std::move(a.Add(b));
}

Signal operator+(Signal signal, float offset);
Signal operator*(Signal signal, float gain);

/// As long as `a`; past its own end `b` is silent.
Signal operator*(Signal a, const Signal& b);

}  // namespace marvek::sound
