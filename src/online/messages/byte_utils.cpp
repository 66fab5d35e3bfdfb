/*
 * Packs a car's state into one byte and unpacks it. With a top speed of 6000, 3000 rpm with
 * throttle gives 7.5, rounded to level 8, so the byte is 0x88; unpacking returns 8 × 6000 / 15 =
 * 3200 rpm.
 */
#include "online/messages/byte_utils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace marvek::ByteUtils {

std::uint8_t Codebyte(float rpm, float maxrpm, bool accel, bool light, bool playerOut) {
    float x = rpm * 15.0f;
    x = x / maxrpm;
    // Clamping comes before the cast, since converting an infinite or huge float to int is
    // undefined.
    int level = 0;
    // The default rounding takes halves to the even neighbour.
    if (maxrpm != 0 && !std::isnan(x)) level = static_cast<int>(std::clamp(std::nearbyint(x), 0.0f, 15.0f));
    const std::array<bool, 8> bits{
        accel, light, playerOut, false, (level & 8) != 0, (level & 4) != 0, (level & 2) != 0, (level & 1) != 0};
    return ConvertToByte(bits);
}

void UncodeByte(std::uint8_t in_byte, float maxrmp, float& rpm, bool& accel, bool& light, bool& playerOut) {
    accel = (in_byte & 0x80) != 0;
    light = (in_byte & 0x40) != 0;
    playerOut = (in_byte & 0x20) != 0;
    // Lowest bit first, the reverse of the order ConvertToByte takes.
    const std::uint8_t level =
        FourChars2Byte({(in_byte & 0x01) != 0, (in_byte & 0x02) != 0, (in_byte & 0x04) != 0, (in_byte & 0x08) != 0});
    rpm = static_cast<float>(level) * maxrmp;
    rpm = rpm / 15.0f;
}

std::uint8_t ConvertToByte(std::span<const bool> bits) {
    // More than eight bits would silently push the first ones out of the byte.
    if (bits.size() != 8) throw std::invalid_argument("illegal number of bits");
    std::uint8_t byte = 0;
    for (const bool bit : bits) byte = static_cast<std::uint8_t>(byte << 1 | (bit ? 1 : 0));
    return byte;
}

std::uint8_t FourChars2Byte(const std::array<bool, 4>& bits) {
    return static_cast<std::uint8_t>((bits[0] ? 1 : 0) | (bits[1] ? 2 : 0) | (bits[2] ? 4 : 0) | (bits[3] ? 8 : 0));
}

}  // namespace marvek::ByteUtils
