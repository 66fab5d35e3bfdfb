#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/rotation.h"
#include "engine/core/vector.h"

/// The rooms' field encodings, the same on every peer: little-endian, ints as zig-zag variable-length integers,
/// strings and arrays with a length that tells a missing one from an empty one.
namespace marvek {

/// A peer's bytes that do not read as what they should be. The message is dropped, not mended.
class NetReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The longest string that travels, in UTF-8 bytes, and the most elements of an array.
inline constexpr std::size_t kNetMaxStringBytes = 65534;
inline constexpr std::size_t kNetMaxArrayCount = 16777216;

/// Appends values to a byte string. A value that cannot travel throws before any of its bytes are written; what
/// the values before it wrote stays, so a caller that throws away the message throws away those bytes as well.
class NetWriter {
public:
    explicit NetWriter(std::string& bytes) : bytes_(bytes) {}

    /// Zig-zag, then `WriteVarUInt`: 1 to 5 bytes, one byte from -120 to 120.
    void WriteInt(std::int32_t value);
    /// 1 to 9 bytes; values up to 240 take one.
    void WriteVarUInt(std::uint64_t value);
    void WriteByte(std::uint8_t value);
    void WriteBool(bool value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteVector(const Vec3& value);
    /// x, y, z, w.
    void WriteQuaternion(const Quat& value);
    /// Its byte count + 1 in 2 bytes, 0 for a missing one, then the bytes. Throws on more than `kNetMaxStringBytes`
    /// bytes and on text that is not UTF-8, which no peer would read.
    void WriteString(std::optional<std::string_view> text);
    /// The count + 1 as `WriteVarUInt`, 0 for a missing array; the elements follow. Throws above `kNetMaxArrayCount`.
    void WriteArrayCount(std::optional<std::size_t> count);
    /// Fixed width, two's complement.
    void WriteFixedInt(std::int32_t value);
    void WriteUInt16(std::uint16_t value);
    /// As they are, for a block that a length written before it bounds.
    void WriteBytes(std::string_view bytes);

private:
    void WriteLittleEndian(std::uint64_t value, int byteCount);

    std::string& bytes_;
};

/// Reads values from a peer's bytes, in the encodings of `NetWriter`. Throws `NetReadError` on bytes that end
/// early, a variable-length integer beyond its type, a length or count beyond the bytes left (before anything is
/// allocated for it) and text that is not UTF-8. Floats come as they are, NaN and infinity included.
class NetReader {
public:
    explicit NetReader(std::string_view bytes) : bytes_(bytes) {}
    /// It reads the bytes where they lie, so they must outlive it.
    explicit NetReader(std::string&&) = delete;

    std::int32_t ReadInt();
    std::uint64_t ReadVarUInt();
    std::uint8_t ReadByte();
    /// Any byte but 0 reads as true.
    bool ReadBool();
    float ReadFloat();
    double ReadDouble();
    Vec3 ReadVector();
    Quat ReadQuaternion();
    std::optional<std::string> ReadString();
    /// Empty for a missing array. Each element takes at least `minElementBytes`, so a count that the bytes left
    /// cannot hold is refused here.
    std::optional<std::size_t> ReadArrayCount(std::size_t minElementBytes);
    std::int32_t ReadFixedInt();
    std::uint16_t ReadUInt16();
    /// `count` bytes as they are, where they lie.
    std::string_view ReadBytes(std::size_t count);

    std::size_t BytesLeft() const { return bytes_.size(); }
    bool AtEnd() const { return bytes_.empty(); }

private:
    std::string_view Take(std::size_t count);
    std::uint64_t ReadLittleEndian(int byteCount);

    std::string_view bytes_;
};

}  // namespace marvek
