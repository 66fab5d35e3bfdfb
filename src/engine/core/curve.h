#pragma once

#include <vector>

#include "engine/core/color.h"

namespace marvek {

/// A value over time, through keys in rising order of time. Beyond its ends it holds the end values.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        bool operator==(const Key&) const = default;
    };

    std::vector<Key> keys;
    bool smooth = false;  ///< rounds the corners without overshooting any key; else straight lines

    /// 0 when there are no keys.
    float Evaluate(float time) const;
};

/// A colour over time, through keys in rising order of time.
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };

    std::vector<Key> keys;

    /// White when there are no keys.
    Color Evaluate(float time) const;
};

}  // namespace marvek
