/*
 * Does the arithmetic of signals: samples are made from a function of time, filtered, shaped,
 * mixed and at last encoded. Filters hand a step that keeps state to Filtered, while envelopes are
 * built as signals of the same length and multiplied in. Both leave their source as it is and
 * return a new signal; Add changes its own. Wav belongs at the end of the chain, after a level has
 * been set, because it refuses samples beyond 1.
 */
#include "bake/sound/signal.h"

#include <stdexcept>

#include "engine/audio/wav.h"
#include "engine/core/math.h"

namespace marvek::sound {
namespace {

/// A state-variable filter of two poles, whose three outputs are mixed by weight.
class TwoPoles {
public:
    struct Weights {
        double low = 0, band = 0, high = 0;
    };

    // The tangent runs to infinity at half the sample rate, so the frequency is held at 0.49 of
    // the rate, which is 21609 Hz.
    TwoPoles(float hertz, float q, Weights weights)
        : g_(std::tan(kPi * std::min(hertz / kRate, 0.49f))), damping_(1 / q), weights_(weights) {}

    // Solves both integrators and their feedback for the same sample, so that no output lags
    // behind the others. The states carry over to the next call, which is why samples must come in
    // order.
    float operator()(float input) {
        const double high = (input - (g_ + damping_) * bandState_ - lowState_) / (1 + g_ * (g_ + damping_));
        const double band = g_ * high + bandState_;
        const double low = g_ * band + lowState_;
        bandState_ = g_ * high + band;
        lowState_ = g_ * band + low;
        // The damping scales the band output to a gain of 1 at its centre, whatever the q.
        return static_cast<float>(weights_.low * low + weights_.band * damping_ * band + weights_.high * high);
    }

private:
    double g_, damping_;
    Weights weights_;
    double bandState_ = 0, lowState_ = 0;
};

int ToSamples(float seconds) {
    return RoundToInt(static_cast<double>(seconds) * kRate);
}

}  // namespace

// At least one sample, even for Once(0), because Level divides by the size and Add wraps by it.
Signal::Signal(Span span) : samples_(std::max(1, ToSamples(span.seconds))), loops_(span.loops) {}

Signal::Signal(Span span, const std::function<float(float)>& value) : Signal(span) {
    for (int i = 0; i < Size(); ++i) samples_[i] = value(static_cast<float>(i) / kRate);
}

float Signal::Peak() const {
    float peak = 0;
    for (float sample : samples_) peak = std::max(peak, std::abs(sample));
    return peak;
}

float Signal::Level() const {
    double energy = 0;
    for (float sample : samples_) energy += Square(sample);
    return static_cast<float>(std::sqrt(energy / Size()));
}

Signal& Signal::Add(const Signal& other, float at) {
    // In a loop of 2 s, -0.1 means 1.9 s; without a loop a negative time becomes 0.
    const int start = ToSamples(loops_ ? Repeat(at, Extent().seconds) : std::max(at, 0.0f));
    if (!loops_) samples_.resize(std::max(Size(), start + other.Size()));
    for (int i = 0; i < other.Size(); ++i) samples_[(start + i) % Size()] += other[i];
    return *this;
}

// A loop goes through the step twice and only the second round is kept. The std::ref matters:
// for_each would otherwise work on a copy, and the state of the first round would be lost.
template <class Step>
Signal Signal::Filtered(Step step) const {
    // A first round leaves the filter as the end of the loop does.
    if (loops_) std::ranges::for_each(samples_, std::ref(step));
    Signal result = *this;
    for (float& sample : result.samples_) sample = step(sample);
    return result;
}

Signal Signal::LowPass(float hertz, float q) const {
    return Filtered(TwoPoles(hertz, q, {.low = 1}));
}

Signal Signal::HighPass(float hertz, float q) const {
    return Filtered(TwoPoles(hertz, q, {.high = 1}));
}

Signal Signal::BandPass(float hertz, float q) const {
    return Filtered(TwoPoles(hertz, q, {.band = 1}));
}

// With weights of 1 the three outputs add up to the input, so a gain of 1 changes nothing and any
// other gain is felt only around the centre.
Signal Signal::Resonance(float hertz, float q, float gain) const {
    return Filtered(TwoPoles(hertz, q, {1, gain, 1}));
}

Signal Signal::Echoes(float seconds, float feedback, float hertz) const {
    std::vector<float> line(std::max(1, ToSamples(seconds)));
    std::size_t at = 0;
    float dulled = 0;
    const float openness = 1 - std::exp(-2 * kPi * hertz / kRate);
    return Filtered([&](float input) {
        // The slot reached now was written one echo ago, so it is read before the new sample
        // replaces it. The dulled echo goes back into the line, and each further round weakens and
        // dulls it again.
        at = (at + 1) % line.size();
        dulled = Lerp(dulled, line[at], openness);
        return line[at] = input + feedback * dulled;
    });
}

Signal Signal::Saturated(float drive) const {
    const float peak = Peak();
    if (peak == 0) return *this;
    // Scaled so that the peak maps onto itself while quieter samples are raised. With a peak of 1
    // and a drive of 2, 0.5 becomes tanh(1) / tanh(2), about 0.79. The drive must not be 0.
    return Filtered([=](float input) { return peak * std::tanh(drive * input / peak) / std::tanh(drive); });
}

Signal Signal::Struck(float attack, float decay) const {
    // Both branches meet at 1 when the attack ends. With an attack of 0 the first is never taken,
    // so nothing is divided by 0.
    const auto envelope = [=](float t) { return t < attack ? SmoothStep(t / attack) : std::exp((attack - t) / decay); };
    return *this * Signal(Extent(), envelope);
}

Signal Signal::Faded(float inSeconds, float outSeconds) const {
    const float end = Extent().seconds;
    const auto ramp = [](float t, float length) { return t < length ? SmoothStep(t / length) : 1; };
    return *this * Signal(Extent(), [&](float t) { return ramp(t, inSeconds) * ramp(end - t, outSeconds); });
}

Signal Signal::AtPeak(float peak) const {
    return Peak() > 0 ? *this * (peak / Peak()) : *this;
}

Signal Signal::AtLevel(float level) const {
    constexpr float kKnee = 0.7f, kRoom = 0.28f;
    if (Level() == 0) return *this;
    // Up to 0.7 a sample stays as it is; beyond that it nears 0.98 without passing it, so a 1
    // becomes about 0.92. Rounding follows scaling, so rounded peaks leave the level slightly
    // below the one asked for.
    return (*this * (level / Level())).Filtered([](float input) {
        const float over = std::abs(input) - kKnee;
        return over > 0 ? Sign(input) * (kKnee + kRoom * std::tanh(over / kRoom)) : input;
    });
}

std::string Signal::Wav(float pitch) const {
    // Peak passes over a NaN, since comparisons with it are false, but Level does not.
    if (!(Peak() <= 1 && std::isfinite(Level()))) throw std::range_error("the sound clips");
    constexpr float kLastBreath = 0.004f;  // s; a tail that is cut off would click
    // The samples stay the same and only the stated rate changes: at a pitch of 2 it is 22050, and
    // playing twice as fast restores the sound.
    return EncodeWav({RoundToInt(kRate / pitch), 1, loops_ ? samples_ : Faded(0, kLastBreath).samples_});
}

Signal operator+(Signal signal, float offset) {
    for (int i = 0; i < signal.Size(); ++i) signal[i] += offset;
    return signal;
}

Signal operator*(Signal signal, float gain) {
    for (int i = 0; i < signal.Size(); ++i) signal[i] *= gain;
    return signal;
}

Signal operator*(Signal a, const Signal& b) {
    for (int i = 0; i < a.Size(); ++i) a[i] *= i < b.Size() ? b[i] : 0;
    return a;
}

}  // namespace marvek::sound
