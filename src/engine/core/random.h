#pragma once

#include <cstdint>

#include "engine/core/checked.h"
#include "engine/core/vector.h"

namespace marvek {

/// A small generator that gives the same numbers for the same seed on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    /// The generator that game logic shares.
    static Random& Shared();

    void Seed(std::uint64_t seed) { state_ = seed; }
    std::uint64_t Bits();

    /// 0..1
    float Value();
    float Float(float low, float high) { return LerpUnclamped(low, high, Value()); }

    /// From `low` to `high`, both of which it can give.
    float Between(float low, float high);

    /// From `low` up to, but not including, `end`; `low` when the range is empty.
    int Int(int low, int end);

    bool Chance(float probability) { return Value() < probability; }
    Vec2 InUnitCircle();
    Vec3 InUnitSphere();
    Vec3 OnUnitSphere();

    /// Any one of `items`, which must not be empty.
    template <class Items>
    decltype(auto) Pick(Items& items) {
        return At(items, Int(0, Count(items)));
    }

private:
    std::uint64_t state_;
};

/// Smooth gradient noise, about 0..1, with features about one unit wide.
float Noise(float x, float y, float z = 0);

/// `octaves` layers of noise, each twice as fine and half as strong as the last, about 0..1.
float FractalNoise(float x, float y, int octaves, float z = 0);

}  // namespace marvek
