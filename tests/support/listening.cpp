/*
 * Records the game's mix and measures it, so that tests can check loudness, pitch, balance and
 * clicks by number. Samples of the channels are interleaved, and most measures first reduce them
 * to one channel. Those about frequency then go through Spectrum, which windows the sound,
 * transforms it and scales the result so that sums of its bins are mean squares.
 */
#include "support/listening.h"

#include <bit>
#include <complex>

#include "engine/audio/audio.h"

namespace marvek {
namespace {

using Bins = std::vector<std::complex<float>>;

std::vector<float> Mono(const Pcm& sound) {
    std::vector<float> mono(sound.Frames());
    // Each sample is divided before it is added, so a frame of 0.2 and 0.6 gives their mean, 0.4.
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        mono[i / sound.channels] += sound.samples[i] / sound.channels;
    return mono;
}

/// The fast Fourier transform of a power of two of values.
Bins Transform(Bins values) {
    const std::size_t half = values.size() / 2;
    // One value is its own transform, which ends the recursion.
    if (half == 0) return values;
    Bins even(half), odd(half);
    for (std::size_t i = 0; i < values.size(); ++i) (i % 2 ? odd : even)[i / 2] = values[i];
    even = Transform(std::move(even));
    odd = Transform(std::move(odd));
    for (std::size_t i = 0; i < half; ++i) {
        // The factor for i + half is the negative of the one for i, so one product serves both
        // halves of the result.
        const auto turned = odd[i] * std::polar(1.0f, -kPi * i / half);
        values[i] = even[i] + turned;
        values[i + half] = even[i] - turned;
    }
    return values;
}

/// Power by frequency, which adds up to the mean square.
struct Spectrum {
    explicit Spectrum(const Pcm& sound) {
        // The mean of the squared window, sin to the fourth power, is 3/8. Dividing by it restores
        // the power that the window takes away.
        constexpr float kWindowPower = 0.375f;
        const std::vector<float> mono = Mono(sound);
        // Padded with zeros to a power of two, as Transform needs: 48000 frames get 65536 bins.
        Bins bins(std::bit_ceil(mono.size()));
        // The window fades both ends to zero; otherwise the cut edges would spread power over all
        // the bins.
        for (std::size_t i = 0; i < mono.size(); ++i) bins[i] = mono[i] * Square(std::sin(kPi * i / mono.size()));
        bins = Transform(std::move(bins));
        binHertz = static_cast<float>(sound.rate) / bins.size();
        // Real input mirrors its lower half in the upper one, so half the bins are kept and each
        // counts twice.
        for (std::size_t i = 0; i < bins.size() / 2; ++i) {
            power.push_back(2 * std::norm(bins[i]) / kWindowPower / mono.size() / bins.size());
        }
    }

    // Stays one bin away from both ends, because Pitch reads the neighbours of the bin it finds.
    int Bin(float hertz) const { return Clamp(RoundToInt(hertz / binHertz), 1, Count(power) - 2); }

    std::vector<float> power;
    float binHertz;
};

}  // namespace

Pcm Listen(Playtest& game, double seconds, const std::function<void()>& eachFrame) {
    Audio::Get().StartRecording();
    for (int frames = RoundToInt(seconds / Playtest::kFrameSeconds); frames > 0; --frames) {
        if (eachFrame) eachFrame();
        game.Frame();
    }
    return Audio::Get().StopRecording();
}

Pcm Excerpt(const Pcm& sound, double from, double to) {
    const auto at = [&](double time) {
        // Clamps whole frames before multiplying by the channels, so times past the end are cut
        // and a part never begins in the middle of a frame.
        return sound.samples.begin() + Clamp(RoundToInt(time * sound.rate), 0, sound.Frames()) * sound.channels;
    };
    return {sound.rate, sound.channels, {at(from), at(to)}};
}

float Level(const Pcm& sound) {
    double energy = 0;
    for (float sample : Mono(sound)) energy += Square(sample);
    return std::sqrt(energy / sound.Frames());
}

float Level(const Pcm& sound, float lowHertz, float highHertz) {
    const Spectrum spectrum(sound);
    double power = 0;
    for (int i = spectrum.Bin(lowHertz); i <= spectrum.Bin(highHertz); ++i) power += spectrum.power[i];
    return std::sqrt(power);
}

float Peak(const Pcm& sound) {
    float peak = 0;
    for (float sample : sound.samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

float Pitch(const Pcm& sound, float lowHertz, float highHertz) {
    const Spectrum spectrum(sound);
    const auto first = spectrum.power.begin();
    // The added 1 includes the bin of the upper limit.
    const auto top = std::max_element(first + spectrum.Bin(lowHertz), first + spectrum.Bin(highHertz) + 1);
    // The top of a parabola through the strongest bin and its neighbours.
    const float before = std::log(top[-1]), at = std::log(top[0]), after = std::log(top[1]);
    // With logarithms 1, 3, 2 the top lies 1/6 of a bin towards the larger neighbour. The clamp
    // matters at the edge of the range, where a neighbour outside may be stronger than the bin
    // found.
    return (top - first + Clamp((before - after) / (2 * (before - 2 * at + after)), -1, 1)) * spectrum.binHertz;
}

float Side(const Pcm& sound) {
    double energy[2] = {};
    // Even samples are left and odd ones right, so the sound must have two channels.
    for (std::size_t i = 0; i < sound.samples.size(); ++i) energy[i % 2] += Square(sound.samples[i]);
    const double left = std::sqrt(energy[0]), right = std::sqrt(energy[1]);
    return (right - left) / (right + left);
}

float Clickiness(const Pcm& sound) {
    constexpr float kInaudibleKink = 1e-4f;
    const std::vector<float> mono = Mono(sound);
    // How far a sample departs from the straight line between its neighbours, times two; 0 beyond
    // either end.
    const auto kink = [&](int i) {
        return i < 1 || i + 1 >= Count(mono) ? 0 : mono[i - 1] - 2 * mono[i] + mono[i + 1];
    };
    const int reach = sound.rate / 50;
    double around = 0;
    float worst = 0;
    // Starts early so that the window ahead is already filled when sample 0 is judged.
    for (int i = -reach; i < Count(mono); ++i) {
        // Slides the sum along by adding the kink that enters and taking off the one that leaves,
        // which keeps 2 * reach of them.
        around += static_cast<double>(Square(kink(i + reach))) - Square(kink(i - reach));
        // Rounding can leave the running sum slightly below zero, which has no square root.
        const float usual = std::sqrt(std::max(around, 0.0) / (2 * reach));
        // The constant keeps near silence from turning tiny kinks into large ratios.
        worst = std::max(worst, std::abs(kink(i)) / (usual + kInaudibleKink));
    }
    return worst;
}

}  // namespace marvek
