#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace marvek {

/// A picture in main memory, with straight (not premultiplied) alpha. Row 0 is the bottom one.
class Bitmap {
public:
    static constexpr int kLargestSide = 16384;

    Bitmap() = default;
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// Reads PNG, JPEG, TGA or WebP; empty for anything else, for what is damaged or absurdly large, and for a picture
    /// with a side over `largestSide`, which is told before anything is decoded.
    static std::optional<Bitmap> Decode(std::string_view bytes, int largestSide = kLargestSide);
    std::string EncodePng() const;

    /// The bytes begin as a WebP picture does; they may still be damaged further on.
    static bool IsWebP(std::string_view bytes);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    std::span<Color32> Pixels() { return pixels_; }
    std::span<const Color32> Pixels() const { return pixels_; }

    /// Outside the picture, the nearest pixel of its edge.
    Color32 Get(int x, int y) const;

    /// Outside the picture, nothing happens.
    void Set(int x, int y, Color32 color) {
        if (Contains(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
    }

    /// Bilinear, for 0..1 across the picture.
    Color Sample(const Vec2& uv) const;

    Bitmap Resized(int width, int height) const;
    void FlipRows();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace marvek
