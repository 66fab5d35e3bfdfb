/*
 * Draws random values from a 64-bit state that `Bits` advances and scrambles, so the number and
 * order of calls shape whatever comes after. The noise functions leave that state alone and depend
 * on their arguments.
 */
#include "engine/core/random.h"

#include <stb_perlin.h>

namespace marvek {

Random& Random::Shared() {
    static Random shared;
    return shared;
}

std::uint64_t Random::Bits() {
    // SplitMix64: neighbouring seeds give unrelated sequences.
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

float Random::Value() {
    // 24 bits fit a float exactly, so the largest result stays just below 1.
    return static_cast<float>(Bits() >> 40) / (1 << 24);
}

float Random::Between(float low, float high) {
    // Dividing by the largest draw itself lets the fraction reach 1, and so the result reach
    // `high`.
    constexpr float kLargest = (1 << 24) - 1;
    return LerpUnclamped(low, high, static_cast<float>(Bits() >> 40) / kLargest);
}

int Random::Int(int low, int end) {
    if (end <= low) return low;
    // Widened first, since the span of two ints can overflow an int. For 3 and 6 the span is 3,
    // the remainder 0..2 and the result 3..5.
    const auto span = static_cast<std::uint64_t>(std::int64_t{end} - low);
    return static_cast<int>(low + static_cast<std::int64_t>(Bits() % span));
}

Vec2 Random::InUnitCircle() {
    const float angle = Float(0, 2 * kPi);
    // The square root spreads points evenly over the area: a quarter of them fall within half the
    // radius, as 0.25 maps to 0.5.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 Random::InUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vec3 Random::OnUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so an even height gives an even
    // spread.
    const float height = Float(-1, 1);
    const float angle = Float(0, 2 * kPi);
    const float radius = std::sqrt(1 - Square(height));
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

float Noise(float x, float y, float z) {
    return 0.5f + 0.5f * stb_perlin_noise3(x, y, z, 0, 0, 0);
}

float FractalNoise(float x, float y, int octaves, float z) {
    // The strengths 1, 1/2, 1/4... add up to this, 1.75 for three octaves. The floor of one octave
    // keeps the divisor from reaching zero.
    const float totalStrength = 2 - std::ldexp(2.0f, -std::max(octaves, 1));
    return 0.5f + 0.5f * stb_perlin_fbm_noise3(x, y, z, 2, 0.5f, octaves) / totalStrength;
}

}  // namespace marvek
