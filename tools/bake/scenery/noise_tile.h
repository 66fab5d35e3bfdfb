#pragma once

#include <functional>
#include <vector>

#include "engine/assets/bitmap.h"

namespace marvek {

/// A square of noise, about 0..1 around 0.5, that repeats without a seam and is quick to read.
class NoiseTile {
public:
    /// `size` is a power of two. The coarsest octave has `cells` features across; each further one is twice as fine
    /// and `gain` times as strong.
    NoiseTile(int size, int cells, int octaves, int seed, float gain = 0.5f);

    /// The tile is one unit wide.
    float At(const Vec2& point) const {
        const Vec2 texel = point * static_cast<float>(size_) + kFarFromZero;
        const int x = static_cast<int>(texel.x), y = static_cast<int>(texel.y);
        const float across = texel.x - x;
        return LerpUnclamped(LerpUnclamped(Texel(x, y), Texel(x + 1, y), across),
                             LerpUnclamped(Texel(x, y + 1), Texel(x + 1, y + 1), across), texel.y - y);
    }

private:
    static constexpr float kFarFromZero = 1 << 16;  ///< so that dropping a fraction rounds down

    float Texel(int x, int y) const { return values_[(y & (size_ - 1)) * size_ + (x & (size_ - 1))]; }

    int size_;
    std::vector<float> values_;
};

/// A picture from its colour at each point, 0..1 across it.
Bitmap PaintPicture(int width, int height, const std::function<Color(Vec2)>& colorAt);

/// Rises smoothly from 0 to 1 as `value` goes from `from` to `to`.
constexpr float Ramp(float from, float to, float value) {
    return SmoothStep(InverseLerp(from, to, value));
}

/// 0xRRGGBB
constexpr Color Rgb(unsigned digits) {
    return {(digits >> 16 & 255) / 255.0f, (digits >> 8 & 255) / 255.0f, (digits & 255) / 255.0f};
}

/// Lighter or darker, with the same alpha.
constexpr Color Shaded(const Color& color, float brightness) {
    return (color * brightness).WithAlpha(color.a);
}

}  // namespace marvek
