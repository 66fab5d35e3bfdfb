/*
 * Checks that frames written by EncodeNetFrame come back from NetFrameReader unchanged, and that
 * lengths outside the limit are refused on both sides. A byte stream is built in memory, cut into
 * pieces by ReadInPieces and fed to a single reader, whose frames and first error are gathered in
 * a ReadOutcome. The tests then compare that outcome with what was encoded, so no sockets are
 * involved.
 */
#include "engine/net/frames.h"

#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>

namespace marvek {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

struct ReadOutcome {
    std::vector<NetFrame> frames;
    bool bad = false;
    std::string error;
};

/// Feeds `stream` in pieces of `piece` bytes, the last one shorter.
ReadOutcome ReadInPieces(std::string_view stream, std::size_t piece, std::size_t maxLength = kNetMaxFrameLength) {
    NetFrameReader reader(maxLength);
    ReadOutcome outcome;
    while (!stream.empty() && !outcome.bad) {
        std::string_view bytes = stream.substr(0, piece);
        stream.remove_prefix(bytes.size());
        // One piece can complete several frames, so the reader is asked again until it wants more
        // bytes. Each finished frame is taken before the next Read.
        for (;;) {
            const NetFrameReader::Step step = reader.Read(bytes);
            if (step == NetFrameReader::Step::More) break;
            if (step == NetFrameReader::Step::Bad) {
                outcome.bad = true;
                outcome.error = reader.Error();
                break;
            }
            outcome.frames.push_back(reader.Take());
        }
    }
    return outcome;
}

// Builds the four length bytes by hand, lowest first, so the tests don't rely on the encoder: 9
// becomes 09 00 00 00.
std::string Length(std::uint32_t length) {
    return {static_cast<char>(length & 0xff), static_cast<char>(length >> 8 & 0xff),
            static_cast<char>(length >> 16 & 0xff), static_cast<char>(length >> 24)};
}

TEST(NetFramesTest, FramesComeOutWholeAndInOrderHoweverTheStreamIsSplit) {
    std::string largest(kNetMaxFrameLength - kNetIdBytes, '\0');
    // Since 7 is odd, the pattern runs through all 256 byte values before repeating, so a lost or
    // shifted byte shows.
    for (std::size_t byte = 0; byte < largest.size(); ++byte) largest[byte] = static_cast<char>(byte * 7);
    const std::vector<NetFrame> sent = {
        {24965, "payload"}, {16, ""}, {0xffff, std::string("\0\x01\xff", 3)}, {667, largest}, {8192, "last"}};
    std::string stream;
    for (const NetFrame& frame : sent) stream += EncodeNetFrame(frame.id, frame.payload);
    // The length counts the id but not itself: 2 + 7 for "payload" gives 9. The id 24965 is
    // 0x6185, sent low byte first.
    ASSERT_EQ(stream.substr(0, 8), Length(9) + std::string("\x85\x61", 2) + "pa");

    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{6}, std::size_t{4096}, stream.size()}) {
        const ReadOutcome outcome = ReadInPieces(stream, piece);
        EXPECT_FALSE(outcome.bad) << "pieces of " << piece << ": " << outcome.error;
        EXPECT_THAT(outcome.frames, ElementsAreArray(sent)) << "pieces of " << piece;
    }
}

TEST(NetFramesTest, ALengthOutsideTheLimitBreaksTheStreamAtOnceAndForGood) {
    struct Case {
        std::uint32_t length;
        bool bad;
    };
    for (const Case& tried :
         {Case{0, true}, Case{1, true}, Case{2, false}, Case{64, false}, Case{65, true}, Case{0xffffffff, true}}) {
        // The length alone, and then frames that would be fine: nothing after a bad length is read.
        const std::string stream = Length(tried.length) + std::string(tried.length > 64 ? 0 : tried.length, 'x') +
                                   EncodeNetFrame(1000, "after");
        const ReadOutcome outcome = ReadInPieces(stream, 3, 64);
        EXPECT_EQ(outcome.bad, tried.bad) << tried.length;
        if (tried.bad) {
            EXPECT_THAT(outcome.error, HasSubstr(std::to_string(tried.length)));
            EXPECT_TRUE(outcome.frames.empty());
        } else {
            ASSERT_EQ(outcome.frames.size(), 2u) << tried.length;
            EXPECT_EQ(outcome.frames[0].payload.size(), tried.length - kNetIdBytes);
            EXPECT_EQ(outcome.frames[1], (NetFrame{1000, "after"}));
        }
    }

    // ReadInPieces stops at the first Bad, so a separate reader shows that a valid frame
    // afterwards is still refused.
    NetFrameReader reader(64);
    std::string_view bad = "\xff\xff\xff\xff";
    EXPECT_EQ(reader.Read(bad), NetFrameReader::Step::Bad);
    const std::string good = EncodeNetFrame(1000, "x");
    std::string_view more = good;
    EXPECT_EQ(reader.Read(more), NetFrameReader::Step::Bad);
}

TEST(NetFramesTest, AMessageTooLargeForAFrameIsNotEncoded) {
    EXPECT_EQ(EncodeNetFrame(1, std::string(kNetMaxFrameLength - kNetIdBytes, 'a')).size(),
              kNetLengthBytes + kNetMaxFrameLength);
    EXPECT_THROW(EncodeNetFrame(1, std::string(kNetMaxFrameLength - kNetIdBytes + 1, 'a')), std::length_error);
}

}  // namespace
}  // namespace marvek
