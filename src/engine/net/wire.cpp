/*
 * Turns values into bytes and back for the peers' messages. The encoding carries no type tags, so
 * a reader has to make the matching calls in the order in which the writer made them. Writing
 * appends to the caller's string. Reading consumes a view from the front, and each read ends in
 * `Take`, the one place that checks the bytes left. Most integers go through the variable-length
 * form, whose two halves, `WriteVarUInt` and `ReadVarUInt`, share the constants below and must
 * change together.
 */
#include "engine/net/wire.h"

#include <bit>
#include <limits>

#include <fmt/core.h>

#include "engine/core/text.h"

namespace marvek {
namespace {

// The first byte of a variable-length integer: the value itself up to 240, two bytes up to 2287 (241-248 carry the
// high part), three up to 67823 (249), then 250-255 ahead of 3 to 8 little-endian bytes.
constexpr std::uint64_t kOneByteMax = 240;
constexpr std::uint64_t kTwoByteMax = 2287;
constexpr std::uint64_t kThreeByteMax = 67823;
constexpr std::uint8_t kTwoByteFirst = 241;
constexpr std::uint8_t kThreeByteMark = 249;
constexpr std::uint8_t kLongMark = 250;  // then 3 bytes; each mark above adds one
constexpr int kLongMinBytes = 3;

// Interleaves the signs so that small magnitudes stay small: 0, -1, 1, -2 become 0, 1, 2, 3. The
// value is widened first because doubling the lowest 32-bit integer would not fit; it becomes
// 4294967295, the largest result. The right shift gives all ones for a negative value, which flips
// the doubled bits.
std::uint64_t ZigZag(std::int32_t value) {
    const auto wide = static_cast<std::int64_t>(value);
    return static_cast<std::uint64_t>(wide << 1) ^ static_cast<std::uint64_t>(wide >> 63);
}

// The low bit is the sign: 1 gives 0 ^ -1 = -1, and 2 gives 1 ^ 0 = 1.
std::int64_t UnZigZag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

}  // namespace

// Lowest byte first, whatever the machine's own order: 0x1234 in two bytes is 34 12. Higher bytes
// than `byteCount` are dropped, so callers pick a count that holds the value.
void NetWriter::WriteLittleEndian(std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void NetWriter::WriteInt(std::int32_t value) {
    WriteVarUInt(ZigZag(value));
}

void NetWriter::WriteVarUInt(std::uint64_t value) {
    if (value <= kOneByteMax) {
        WriteByte(static_cast<std::uint8_t>(value));
    } else if (value <= kTwoByteMax) {
        // The forms do not overlap; each counts on from where the shorter one ends. 500 leaves
        // 260, which is written as 242, 4, and 2287 leaves 2047, written as 248, 255.
        const std::uint64_t rest = value - kOneByteMax;
        WriteByte(static_cast<std::uint8_t>(kTwoByteFirst + rest / 256));
        WriteByte(static_cast<std::uint8_t>(rest % 256));
    } else if (value <= kThreeByteMax) {
        // 2288 is written as 249, 0, 0 and 67823 as 249, 255, 255. These two bytes go high byte
        // first, unlike those of the longer forms.
        const std::uint64_t rest = value - (kTwoByteMax + 1);
        WriteByte(kThreeByteMark);
        WriteByte(static_cast<std::uint8_t>(rest / 256));
        WriteByte(static_cast<std::uint8_t>(rest % 256));
    } else {
        // Finds the fewest bytes that hold the value. The test against 8 comes first since a shift
        // by 64 bits is undefined. 67824 needs three and is written as 250, 240, 8, 1.
        int byteCount = kLongMinBytes;
        while (byteCount < 8 && value >> (8 * byteCount) != 0) ++byteCount;
        WriteByte(static_cast<std::uint8_t>(kLongMark + byteCount - kLongMinBytes));
        WriteLittleEndian(value, byteCount);
    }
}

void NetWriter::WriteByte(std::uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
}

void NetWriter::WriteBool(bool value) {
    WriteByte(value ? 1 : 0);
}

// The bits travel unchanged, so a NaN or a negative zero arrives as it was sent.
void NetWriter::WriteFloat(float value) {
    WriteLittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}

void NetWriter::WriteDouble(double value) {
    WriteLittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

void NetWriter::WriteVector(const Vec3& value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
}

void NetWriter::WriteQuaternion(const Quat& value) {
    WriteFloat(value.x);
    WriteFloat(value.y);
    WriteFloat(value.z);
    WriteFloat(value.w);
}

// Both checks come before the length is written, so a refused text leaves no stray bytes. "hi" is
// sent as 3, 0 and its two letters, an empty text as 1, 0 and a missing one as 0, 0.
void NetWriter::WriteString(std::optional<std::string_view> text) {
    if (!text) return WriteUInt16(0);
    if (text->size() > kNetMaxStringBytes)
        throw std::length_error(fmt::format("a text of {} bytes is too long to send", text->size()));
    if (!IsUtf8(*text)) throw std::invalid_argument("a text to send is not UTF-8");
    // Cannot overflow: the longest text, 65534 bytes, gives 65535, the largest value of 16 bits.
    WriteUInt16(static_cast<std::uint16_t>(text->size() + 1));
    bytes_.append(*text);
}

// A missing array is 0 and an empty one 1, so 240 elements already take two bytes, as 241.
void NetWriter::WriteArrayCount(std::optional<std::size_t> count) {
    if (!count) return WriteVarUInt(0);
    if (*count > kNetMaxArrayCount)
        throw std::length_error(fmt::format("an array of {} elements is too long to send", *count));
    WriteVarUInt(*count + 1);
}

void NetWriter::WriteFixedInt(std::int32_t value) {
    // Going through the unsigned 32-bit type keeps the sign from spreading into the upper half; -1
    // is sent as four bytes of 255.
    WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
}

void NetWriter::WriteUInt16(std::uint16_t value) {
    WriteLittleEndian(value, 2);
}

void NetWriter::WriteBytes(std::string_view bytes) {
    bytes_.append(bytes);
}

// Checks before it moves, so a failed call consumes nothing: 4 bytes asked of 1 left throws with
// "3 bytes early". The result points into the peer's bytes and is no copy.
std::string_view NetReader::Take(std::size_t count) {
    if (count > bytes_.size())
        throw NetReadError(fmt::format("the message ends {} bytes early", count - bytes_.size()));
    const std::string_view taken = bytes_.substr(0, count);
    bytes_.remove_prefix(count);
    return taken;
}

std::uint64_t NetReader::ReadLittleEndian(int byteCount) {
    const std::string_view taken = Take(static_cast<std::size_t>(byteCount));
    std::uint64_t value = 0;
    // Without the cast to unsigned, a byte of 128 or more could be sign-extended where `char` is
    // signed, and would set all the bits above it.
    for (int i = 0; i < byteCount; ++i) value |= std::uint64_t{static_cast<std::uint8_t>(taken[i])} << (8 * i);
    return value;
}

std::int32_t NetReader::ReadInt() {
    const std::uint64_t value = ReadVarUInt();
    // `ZigZag` maps the 32-bit integers onto exactly 0 to 4294967295, so a larger value cannot
    // have come from one. Checked before the cast below, which would cut it down to some other
    // number.
    if (value > std::numeric_limits<std::uint32_t>::max())
        throw NetReadError(fmt::format("{} is beyond a 32-bit integer", UnZigZag(value)));
    return static_cast<std::int32_t>(UnZigZag(value));
}

std::uint64_t NetReader::ReadVarUInt() {
    const std::uint8_t first = ReadByte();
    if (first <= kOneByteMax) return first;
    // 241 to 248 hold the high part: 242, 4 reads as 240 + 256 + 4 = 500.
    if (first < kThreeByteMark)
        return kOneByteMax + static_cast<std::uint64_t>(first - kTwoByteFirst) * 256 + ReadByte();
    if (first == kThreeByteMark) {
        // Read in a statement of its own, since the order of two reads within one sum would not be
        // fixed.
        const std::uint64_t high = ReadByte();
        return kTwoByteMax + 1 + high * 256 + ReadByte();
    }
    // 250 to 255 stand for 3 to 8 bytes, so 253 is followed by 6.
    return ReadLittleEndian(first - kLongMark + kLongMinBytes);
}

std::uint8_t NetReader::ReadByte() {
    return static_cast<std::uint8_t>(Take(1)[0]);
}

bool NetReader::ReadBool() {
    return ReadByte() != 0;
}

float NetReader::ReadFloat() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
}

double NetReader::ReadDouble() {
    return std::bit_cast<double>(ReadLittleEndian(8));
}

// One statement for each part, as the order in which function arguments are evaluated is not
// fixed.
Vec3 NetReader::ReadVector() {
    Vec3 value;
    value.x = ReadFloat();
    value.y = ReadFloat();
    value.z = ReadFloat();
    return value;
}

Quat NetReader::ReadQuaternion() {
    Quat value;
    value.x = ReadFloat();
    value.y = ReadFloat();
    value.z = ReadFloat();
    value.w = ReadFloat();
    return value;
}

std::optional<std::string> NetReader::ReadString() {
    const std::uint16_t length = ReadUInt16();
    if (length == 0) return std::nullopt;
    // 0 has been dealt with above, so the subtraction cannot wrap; a length of 1 takes nothing and
    // gives an empty text.
    const std::string_view text = Take(length - 1u);
    if (!IsUtf8(text)) throw NetReadError("a text is not UTF-8");
    return std::string(text);
}

std::optional<std::size_t> NetReader::ReadArrayCount(std::size_t minElementBytes) {
    const std::uint64_t value = ReadVarUInt();
    if (value == 0) return std::nullopt;
    const std::uint64_t count = value - 1;
    if (count > kNetMaxArrayCount) throw NetReadError(fmt::format("an array claims {} elements", count));
    // The cap above keeps this product from wrapping for any element smaller than 2^40 bytes. A
    // claim of 1000 elements of at least 4 bytes needs 4000 bytes left. With a minimum of 0 only
    // the cap applies.
    if (count * minElementBytes > bytes_.size())
        throw NetReadError(fmt::format("an array claims {} elements in {} bytes", count, bytes_.size()));
    return static_cast<std::size_t>(count);
}

std::int32_t NetReader::ReadFixedInt() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
}

std::uint16_t NetReader::ReadUInt16() {
    return static_cast<std::uint16_t>(ReadLittleEndian(2));
}

std::string_view NetReader::ReadBytes(std::size_t count) {
    return Take(count);
}

}  // namespace marvek
