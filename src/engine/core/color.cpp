/*
 * Converts colours between floats, bytes, hexadecimal text, HSV and linear light, with no state of
 * its own.
 */
#include "engine/core/color.h"

#include <charconv>

namespace marvek {

Color32 ToColor32(const Color& color) {
    // Clamping comes first, as a channel of 1.2 would give 306 and wrap around in a byte.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(RoundToInt(Clamp01(channel) * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color ToColor(const Color32& color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

std::optional<Color32> ParseHexColor(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return {};
    std::uint32_t packed = 0;
    const char* end = digits.data() + digits.size();
    // Parsing stops at the first character that is no hexadecimal digit, so anything short of the
    // end is a refusal.
    if (std::from_chars(digits.data(), end, packed, 16).ptr != end) return {};
    // Six digits get an opaque alpha: "FF8000" becomes 0xFF8000FF.
    if (digits.size() == 6) packed = packed << 8 | 0xFF;
    const auto byte = [packed](int shift) { return static_cast<std::uint8_t>(packed >> shift); };
    return Color32{byte(24), byte(16), byte(8), byte(0)};
}

Hsv ToHsv(const Color& color) {
    const float value = std::max({color.r, color.g, color.b});
    const float chroma = value - std::min({color.r, color.g, color.b});
    // Greys and black have no hue, and would divide by zero below.
    if (chroma <= 0 || value <= 0) return {0, 0, value};
    const float sector = value == color.r   ? (color.g - color.b) / chroma
                         : value == color.g ? (color.b - color.r) / chroma + 2
                                            : (color.r - color.g) / chroma + 4;
    // Reds that lean to blue have a negative sector: (1, 0, 0.5) gives -0.5, which wraps to a hue
    // of about 0.917.
    return {Repeat(sector / 6, 1), chroma / value, value};
}

Color ToColor(const Hsv& hsv) {
    const auto channel = [&](float offset) {
        const float sector = Repeat(offset + hsv.hue * 6, 6);
        // Each channel dips by the saturation where its sector is 1 to 3. At hue 0 red has sector
        // 5 and keeps the full value, while green with 3 and blue with 1 dip fully.
        return hsv.value * (1 - hsv.saturation * Clamp01(std::min(sector, 4 - sector)));
    };
    return {channel(5), channel(3), channel(1), 1};
}

float SrgbToLinear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float channel) {
    return channel <= 0.0031308f ? channel * 12.92f : 1.055f * std::pow(channel, 1 / 2.4f) - 0.055f;
}

Vec4 ToLinear(const Color& color) {
    return {SrgbToLinear(color.r), SrgbToLinear(color.g), SrgbToLinear(color.b), color.a};
}

}  // namespace marvek
