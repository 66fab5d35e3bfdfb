/*
 * Packs colours into numbers or hexadecimal text and back. The integers of `U5` go through the
 * packing of `QorUtils` with red and blue swapped, so one pair of functions does the shifting for
 * both layouts.
 */
#include "shell/utilities/color_codes.h"

#include <fmt/core.h>

#include "engine/core/checked.h"
#include "engine/ui/graphics/image.h"

namespace marvek {
namespace {

Color32 WithRedAndBlueSwapped(const Color32& color) {
    return {color.b, color.g, color.r, color.a};
}

}  // namespace

int U5::ColorToInt(const Color& color) {
    // Opaque red packs to 0xFFFF0000, which as an int is -65536.
    return static_cast<int>(QorUtils::ConvertColor32ToLong(WithRedAndBlueSwapped(ToColor32(color))));
}

Color U5::IntToColor(std::int64_t value) {
    return ToColor(WithRedAndBlueSwapped(QorUtils::ConvertLongToColor32(value)));
}

std::string U5::ColorToHex(const Color32& color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

std::optional<Color> U5::HexToColor(std::string_view hex) {
    constexpr std::size_t kDigits = 8;
    const auto color = hex.size() >= kDigits ? ParseHexColor(hex.substr(0, kDigits)) : std::nullopt;
    if (!color) return {};
    return ToColor(*color);
}

Color U5::GetStatusColor(int status) {
    static constexpr Color kByStatus[] = {kClear, {0.55f, 0.9f, 1, 1}, {0.05f, 1, 0.05f, 1}, {1, 0.05f, 0.05f, 1}};
    return HasIndex(kByStatus, status) ? kByStatus[status] : kClear;
}

void U5::SetImageFromStatus(Graphic& image, int status) {
    // An unknown status such as 7 leaves the object active, but with the clear colour.
    image.Owner().SetActive(status != 0);
    if (status != 0) image.color = GetStatusColor(status);
}

std::int64_t QorUtils::ConvertColor32ToLong(const Color32& color) {
    // Alpha is widened before the shift, as 255 moved by 24 would reach the sign bit of an int.
    return color.r | color.g << 8 | color.b << 16 | std::int64_t{color.a} << 24;
}

Color32 QorUtils::ConvertLongToColor32(std::int64_t value) {
    // The cast keeps the low eight bits, so a negative number from `ColorToInt` still reads back
    // as the same four bytes.
    const auto byte = [value](int shift) { return static_cast<std::uint8_t>(value >> shift); };
    return {byte(0), byte(8), byte(16), byte(24)};
}

}  // namespace marvek
