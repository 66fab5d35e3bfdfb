#pragma once

#include "engine/core/json.h"

namespace marvek::cars {

/// A line as a designer draws it: flowing through its keys, except at those marked as creases.
class Profile {
public:
    struct Key {
        float at = 0;
        float value = 0;
        bool crease = false;
    };

    /// The keys rise in `at`; there are two or more.
    Profile(std::vector<Key> keys);
    Profile();

    /// Reads [[at, value], [at, value, "crease"], ...], and multiplies the values by `scale`.
    static Profile Read(const Json& json, float scale = 1);

    /// Holds its end values beyond the keys.
    float operator()(float at) const;

    /// Where straight pieces must meet to follow it within `tolerance`.
    std::vector<float> Samples(float tolerance) const;

private:
    /// The slope at a key, for the span on one side (-1 or 1) of it.
    float Slope(int key, int side) const;

    std::vector<Key> keys_;
};

}  // namespace marvek::cars
