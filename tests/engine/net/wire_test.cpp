/*
 * Pins the byte format of NetWriter and NetReader, value by value. Most tests hold a table of
 * values beside their exact bytes: the writer must produce those bytes, and a reader over the same
 * bytes must return the value and, where that is checked, stop at their end. The bytes carry no
 * type tags, so reads have to come in the order of the writes. The last two tests cover refusal:
 * the writer throws before it appends anything, and the reader throws NetReadError.
 */
#include "engine/net/wire.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/text.h"
#include "support/game_test.h"

namespace marvek {
namespace {

// Takes ints so that values above 127 can be listed without a narrowing error, and appends them
// one at a time so that zero bytes are kept, where a plain string literal would end at the first.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (const int byte : bytes) text.push_back(static_cast<char>(byte));
    return text;
}

// Runs the given writes against one fresh buffer, so a lambda that writes several values yields
// their bytes back to back.
std::string Written(const std::function<void(NetWriter&)>& write) {
    std::string bytes;
    NetWriter writer(bytes);
    write(writer);
    return bytes;
}

TEST(NetWire, IntsTakeOneToFiveBytes) {
    // Signed values are first folded to unsigned, 0, -1, 1 becoming 0, 1, 2. Up to 240 the result
    // is the byte itself. First bytes 241 to 248 add one more: -1144 folds to 2287 = 240 + 7 * 256
    // + 255. First byte 249 adds two, high byte first, counted from 2288: -1145 folds to 2289, so
    // 0, 1 follow. From 250 on, the plain value follows in little-endian order, three bytes for
    // 250 and four for 251.
    const std::pair<std::int32_t, std::string> cases[] = {
        {0, Bytes({0})},
        {-1, Bytes({1})},
        {1, Bytes({2})},
        {120, Bytes({240})},
        {121, Bytes({241, 2})},
        {-1144, Bytes({248, 255})},  // the last of two bytes
        {-1145, Bytes({249, 0, 1})},
        {-33912, Bytes({249, 255, 255})},  // the last of three
        {33912, Bytes({250, 0xF0, 0x08, 0x01})},
        {-8388608, Bytes({250, 0xFF, 0xFF, 0xFF})},
        {8388608, Bytes({251, 0, 0, 0, 1})},
        {INT_MAX, Bytes({251, 0xFE, 0xFF, 0xFF, 0xFF})},
        {INT_MIN, Bytes({251, 0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const auto& [value, bytes] : cases) {
        EXPECT_EQ(Written([&](NetWriter& writer) { writer.WriteInt(value); }), bytes) << value;
        NetReader reader(bytes);
        EXPECT_EQ(reader.ReadInt(), value);
        EXPECT_TRUE(reader.AtEnd()) << value;
    }
}

TEST(NetWire, UnsignedIntsTakeUpToNineBytes) {
    // The same form without the folding, so 240 is still one byte here, while as a signed value it
    // would take two. The rows sit on the edges where the length changes: 252 to 255 announce five
    // to eight bytes, as in 2^48 - 1, the last value to fit in six.
    const std::pair<std::uint64_t, std::string> cases[] = {
        {240, Bytes({240})},
        {241, Bytes({241, 1})},
        {2288, Bytes({249, 0, 0})},
        {67824, Bytes({250, 0xF0, 0x08, 0x01})},
        {1ull << 32, Bytes({252, 0, 0, 0, 0, 1})},
        {(1ull << 48) - 1, Bytes({253, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {1ull << 48, Bytes({254, 0, 0, 0, 0, 0, 0, 1})},
        {UINT64_MAX, Bytes({255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const auto& [value, bytes] : cases) {
        EXPECT_EQ(Written([&](NetWriter& writer) { writer.WriteVarUInt(value); }), bytes) << value;
        NetReader reader(bytes);
        EXPECT_EQ(reader.ReadVarUInt(), value);
        EXPECT_TRUE(reader.AtEnd()) << value;
    }
}

TEST(NetWire, FixedWidthValuesAreLittleEndian) {
    const std::string bytes = Written([](NetWriter& writer) {
        writer.WriteFixedInt(-2);
        writer.WriteUInt16(0x1234);
        writer.WriteByte(0xAB);
        writer.WriteBool(true);
        writer.WriteBool(false);
        writer.WriteFloat(1);
        writer.WriteDouble(-2);
        writer.WriteVector({1, -2, 0.5f});
        writer.WriteQuaternion(Quat(1, 0.5f, 0, -2));  // w first in glm, last on the wire
    });
    // The rows hold the integers, bools and float, then the double, the vector and the quaternion:
    // 13 + 8 + 12 + 16 = 49 bytes.
    EXPECT_EQ(bytes, Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0xAB, 1,    0, 0, 0, 0x80, 0x3F,  //
                            0,    0,    0,    0,    0,    0,    0,    0xC0,                       //
                            0,    0,    0x80, 0x3F, 0,    0,    0,    0xC0, 0, 0, 0, 0x3F,        //
                            0,    0,    0,    0x3F, 0,    0,    0,    0,    0, 0, 0, 0xC0, 0,    0, 0x80, 0x3F}));

    NetReader reader(bytes);
    EXPECT_EQ(reader.ReadFixedInt(), -2);
    EXPECT_EQ(reader.ReadUInt16(), 0x1234);
    EXPECT_EQ(reader.ReadByte(), 0xAB);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(reader.ReadFloat(), 1);
    EXPECT_EQ(reader.ReadDouble(), -2);
    EXPECT_EQ(reader.ReadVector(), Vec3(1, -2, 0.5f));
    EXPECT_EQ(reader.ReadQuaternion(), Quat(1, 0.5f, 0, -2));
    EXPECT_TRUE(reader.AtEnd());
}

TEST(NetWire, FloatsTravelAsTheyAreNotANumberIncluded) {
    const std::string bytes = Written([](NetWriter& writer) {
        writer.WriteFloat(NAN);
        writer.WriteDouble(-INFINITY);
    });
    NetReader reader(bytes);
    // NaN compares unequal to itself, so it needs isnan where the infinity can be compared
    // directly.
    EXPECT_TRUE(std::isnan(reader.ReadFloat()));
    EXPECT_EQ(reader.ReadDouble(), -INFINITY);
}

TEST(NetWire, StringsTellMissingFromEmpty) {
    const std::string longest(kNetMaxStringBytes, 'x');
    // The 16-bit length field holds the byte count plus one, which leaves 0 to mean missing. It
    // counts bytes, not letters: the two Cyrillic letters take four bytes and are written as 5.
    // The longest string fills the field with 0xFFFF, so it has 65534 bytes.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, Bytes({0, 0})},
        {"", Bytes({1, 0})},
        {"Ёж", Bytes({5, 0, 0xD0, 0x81, 0xD0, 0xB6})},
        {longest, Bytes({0xFF, 0xFF}) + longest},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(Written([&](NetWriter& writer) { writer.WriteString(text); }), bytes);
        NetReader reader(bytes);
        EXPECT_EQ(reader.ReadString(), text);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(NetWire, ArrayCountsTellMissingFromEmpty) {
    // Counts are also stored plus one, as a variable-length integer. The largest is written as
    // 0x01000001 = 16,777,217, which stands for 16,777,216 elements.
    const std::pair<std::optional<std::size_t>, std::string> cases[] = {
        {std::nullopt, Bytes({0})},
        {0, Bytes({1})},
        {2, Bytes({3})},
        {kNetMaxArrayCount, Bytes({251, 1, 0, 0, 1})},
    };
    for (const auto& [count, bytes] : cases)
        EXPECT_EQ(Written([&](NetWriter& writer) { writer.WriteArrayCount(count); }), bytes);

    const std::string bytes = Bytes({0, 1, 3, 'a', 'b'});
    NetReader reader(bytes);
    // The argument is the least number of bytes an element takes. A missing or empty array needs
    // none, so 28 is accepted here although fewer bytes remain.
    EXPECT_EQ(reader.ReadArrayCount(28), std::nullopt);
    EXPECT_EQ(reader.ReadArrayCount(28), 0u);
    EXPECT_EQ(reader.ReadArrayCount(1), 2u);  // the two bytes left can hold two one-byte elements
}

TEST(NetWire, TheWriterRefusesWhatNoPeerWouldReadAndWritesNothingOfIt) {
    const std::function<void(NetWriter&)> refused[] = {
        [](NetWriter& writer) { writer.WriteString(std::string(kNetMaxStringBytes + 1, 'x')); },
        [](NetWriter& writer) { writer.WriteString("a\xC0\xAF"); },
        [](NetWriter& writer) { writer.WriteArrayCount(kNetMaxArrayCount + 1); },
    };
    for (const auto& write : refused) {
        // The buffer starts with content because a writer appends to it; finding it unchanged
        // shows that the check comes before the first byte, the length field included.
        std::string bytes = "kept";
        NetWriter writer(bytes);
        EXPECT_ANY_THROW(write(writer));
        EXPECT_EQ(bytes, "kept");
    }
}

TEST(NetWire, TheReaderRefusesBytesThatDoNotReadAsTheirValue) {
    // Some rows turn on arithmetic. The length 4 claims three bytes where two follow. The count 4
    // claims three elements of 28 bytes, 84 in all, where 56 follow. With an element size of 0 the
    // bytes left can't limit the count, so the row with 251, 2 is refused by the maximum itself:
    // it claims 16,777,217 elements, one too many.
    const std::pair<std::string, std::function<void(NetReader&)>> refused[] = {
        // Ends early, in each form of variable-length integer and in fixed-width values.
        {"", [](NetReader& reader) { reader.ReadByte(); }},
        {Bytes({241}), [](NetReader& reader) { reader.ReadInt(); }},
        {Bytes({249, 0}), [](NetReader& reader) { reader.ReadInt(); }},
        {Bytes({250, 0, 0}), [](NetReader& reader) { reader.ReadInt(); }},
        {Bytes({251, 0, 0, 0}), [](NetReader& reader) { reader.ReadInt(); }},
        {Bytes({255, 0, 0, 0, 0, 0, 0, 0}), [](NetReader& reader) { reader.ReadVarUInt(); }},
        {Bytes({0, 0, 0x80}), [](NetReader& reader) { reader.ReadFloat(); }},
        {Bytes({0, 0, 0, 0, 0, 0, 0}), [](NetReader& reader) { reader.ReadDouble(); }},
        {Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), [](NetReader& reader) { reader.ReadVector(); }},
        {Bytes({1, 0, 0}), [](NetReader& reader) { reader.ReadFixedInt(); }},
        {Bytes({1}), [](NetReader& reader) { reader.ReadString(); }},
        // Beyond 32 bits, in six bytes and in five.
        {Bytes({252, 0, 0, 0, 0, 1}), [](NetReader& reader) { reader.ReadInt(); }},
        {Bytes({255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), [](NetReader& reader) { reader.ReadInt(); }},
        // A length or a count beyond the bytes that follow.
        {Bytes({4, 0, 'a', 'b'}), [](NetReader& reader) { reader.ReadString(); }},
        {Bytes({0xFF, 0xFF}), [](NetReader& reader) { reader.ReadString(); }},
        {Bytes({4}) + std::string(2 * 28, '\0'), [](NetReader& reader) { reader.ReadArrayCount(28); }},
        // 16,777,216 poses of 28 bytes: 470 MB claimed by five bytes.
        {Bytes({251, 1, 0, 0, 1}), [](NetReader& reader) { reader.ReadArrayCount(28); }},
        {Bytes({251, 2, 0, 0, 1, 'a'}), [](NetReader& reader) { reader.ReadArrayCount(0); }},
        {Bytes({255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         [](NetReader& reader) { reader.ReadArrayCount(1); }},
        // Not UTF-8: a stray continuation, an overlong form, a surrogate.
        {Bytes({3, 0, 'a', 0x80}), [](NetReader& reader) { reader.ReadString(); }},
        {Bytes({3, 0, 0xC0, 0xAF}), [](NetReader& reader) { reader.ReadString(); }},
        {Bytes({4, 0, 0xED, 0xA0, 0x80}), [](NetReader& reader) { reader.ReadString(); }},
    };
    for (const auto& [bytes, read] : refused) {
        NetReader reader(bytes);
        // The lambdas can't be printed, so a failing row is named by its bytes.
        EXPECT_THROW(read(reader), NetReadError) << EscapeControls(bytes);
    }
}

}  // namespace
}  // namespace marvek
