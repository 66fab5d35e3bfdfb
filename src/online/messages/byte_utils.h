#pragma once

#include <array>
#include <cstdint>
#include <span>

/// The car state byte: 0x80 throttle, 0x40 headlights, 0x20 driver out, 0x10 always clear, and the engine speed as a
/// level of 0 to 15 (of the car's highest engine speed) in the low four bits.
namespace marvek::ByteUtils {

/// The level is `rpm` × 15 / `maxrpm`, rounded halves to even and held within 0 to 15; it is 0 when that is not a
/// number, as it is for a `maxrpm` of 0.
std::uint8_t Codebyte(float rpm, float maxrpm, bool accel, bool light, bool playerOut);

/// The bits back, and the level as an engine speed of the receiver's own `maxrmp`.
void UncodeByte(std::uint8_t in_byte, float maxrmp, float& rpm, bool& accel, bool& light, bool& playerOut);

/// The first of eight bits is the byte's highest. Throws `std::invalid_argument` "illegal number of bits" for any
/// other count.
std::uint8_t ConvertToByte(std::span<const bool> bits);

/// Weights 1, 2, 4 and 8, in that order.
std::uint8_t FourChars2Byte(const std::array<bool, 4>& bits);

}  // namespace marvek::ByteUtils
