#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/vector.h"

namespace marvek {

/// A colour as an artist picks it (sRGB), channels 0..1. The renderer makes it linear.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}

constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

/// Scales all four channels.
constexpr Color operator*(const Color& color, float factor) {
    return color * Color{factor, factor, factor, factor};
}

constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return from * (1 - Clamp01(t)) + to * Clamp01(t);
}

/// A colour of four bytes, as in pictures and stores.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    bool operator==(const Color32&) const = default;
};

/// Clamps each channel and rounds it half to even.
Color32 ToColor32(const Color& color);
Color ToColor(const Color32& color);

/// Reads "RRGGBB" or "RRGGBBAA".
std::optional<Color32> ParseHexColor(std::string_view digits);

/// Hue, saturation and value, each 0..1.
struct Hsv {
    float hue = 0, saturation = 0, value = 0;
};

Hsv ToHsv(const Color& color);
Color ToColor(const Hsv& hsv);

float SrgbToLinear(float channel);
float LinearToSrgb(float channel);

/// The light that the colour stands for; alpha is kept as it is.
Vec4 ToLinear(const Color& color);

}  // namespace marvek
