/*
 * Pins the room messages to exact bytes and checks that each sample decodes to an equal message.
 * EncodeMessage puts a two-byte id ahead of what EncodeFields writes, while DecodeFields expects
 * the fields alone, so the tests drop two bytes between the two. The later tests feed the reader
 * cut, oversized and malformed input, and the writer a text beyond its limit.
 */
#include <climits>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "online/messages/lobby_utils.h"

namespace marvek {
namespace {

using namespace LobbyUtils;

// Takes ints so that bytes above 0x7F and character literals can stand in one list; each is
// narrowed to a char here.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (const int byte : bytes) text.push_back(static_cast<char>(byte));
    return text;
}

// The paint texts other than the body stay unset, which is not the same as empty: an unset one
// travels as 0, 0. The empty wheels_name is set and travels as 1, 0.
CreatePlayer SomePlayer() {
    CreatePlayer player;
    player.id = 7;
    player.password = "pw";
    player.pos = {1, 0, 0};
    player.template_name = "Uaz";
    player.upgrades = ",a";
    player.nick = "Ёж";
    player.wheels_name = "";
    player.led_controlller_mode = -1;
    player.paint_body_setup = "{}";
    player.manIndex = 121;
    return player;
}

TEST(RoomMessages, CreatePlayerTellsAMissingPaintFromAnEmptyOne) {
    // The id goes low byte first: 0x6185 is 24965. A text is its UTF-8 length plus one in two
    // bytes, then the bytes, so "pw" starts with 3, 0 and the four bytes of the nick with 5, 0. An
    // int n from 0 up travels as 2n, and a negative one as -2n - 1, so 7 gives 14 and -1 gives 1.
    // A result above 240 takes more bytes: 121 gives 242, written as 241 and 242 - 240 = 2.
    const auto bytes = [](std::string ao) {
        return Bytes({0x85, 0x61,                                                // 24965
                      14,                                                        // id 7
                      3,    0,    'p',  'w',                                     //
                      0,    0,    0x80, 0x3F, 0,    0,    0, 0,   0,   0, 0, 0,  // pos
                      4,    0,    'U',  'a',  'z',  3,    0, ',', 'a',           // template, upgrades
                      5,    0,    0xD0, 0x81, 0xD0, 0xB6, 1, 0,                  // nick, empty wheels
                      1,                                                         // LED mode -1
                      3,    0,    '{',  '}',  0,    0,    0, 0,   0,   0, 0, 0,
                      0,    0,    0,    0}) +  // body, then six missing
               ao +
               Bytes({0, 0, 241, 2});  // ao, racer, manIndex 121
    };
    CreatePlayer player = SomePlayer();
    EXPECT_EQ(EncodeMessage(player), bytes(Bytes({0, 0})));
    player.paint_ao_setup = "";
    EXPECT_EQ(EncodeMessage(player), bytes(Bytes({1, 0})));
    EXPECT_EQ(DecodeFields<CreatePlayer>(EncodeMessage(player).substr(2)), player);
}

TEST(RoomMessages, WheelPosesTravelAsACountAndTwentyEightBytesEach) {
    // Quat takes w first, but on the wire w comes last: the 1 of this rotation is the closing 0,
    // 0, 0x80, 0x3F below. Three floats of position and four of rotation make the 28 bytes.
    const NetPos front{{1, 2, 3}, Quat(1, 0, 0, 0)};
    const NetPos zero{{0, 0, 0}, Quat(0, 0, 0, 0)};
    // The count is sent plus one, which leaves 0 for a missing list. Both 0 and 1 read back as an
    // empty vector, so the difference is lost on reading.
    EXPECT_EQ(EncodeFields(std::vector<NetPos>()), Bytes({1}));
    EXPECT_EQ(DecodeFields<std::vector<NetPos>>(Bytes({0})), std::vector<NetPos>());  // a missing one

    const std::string two = EncodeFields(std::vector{front, zero});
    EXPECT_EQ(two, Bytes({3, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40,  //
                          0, 0, 0, 0,    0,    0, 0, 0, 0,    0, 0, 0,    0,    0, 0x80, 0x3F}) +
                       std::string(28, '\0'));
    EXPECT_EQ(DecodeFields<std::vector<NetPos>>(two), std::vector({front, zero}));
}

TEST(RoomMessages, ThePlateWritesItsIntsAtFixedWidth) {
    // These ints take four bytes each, low byte first, without the doubling used in the other
    // messages: 5 stays 5 and -1 is four times 0xFF. The texts keep the usual form, with 1, 0 for
    // the empty one.
    const LicencePlateSetup plate{5, 2, -1, "А", "123", "", "77", true};
    std::string bytes;
    NetWriter writer(bytes);
    LicencePlateSetupSerializer::WriteLicencePlateSetup(writer, plate);
    EXPECT_EQ(bytes, Bytes({5, 0, 0,    0,    2, 0, 0,   0,   0xFF, 0xFF, 0xFF, 0xFF,  //
                            3, 0, 0xD0, 0x90, 4, 0, '1', '2', '3',  1,    0,    3,    0, '7', '7', 1}));
    NetReader reader(bytes);
    EXPECT_EQ(LicencePlateSetupSerializer::ReadLicencePlateSetup(reader), plate);
    EXPECT_TRUE(reader.AtEnd());

    // A picture plate from a peer that leaves its texts out.
    const auto picture =
        DecodeFields<LicencePlateSetup>(Bytes({5, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // Three ints, four texts of 0, 0 and the flag make the 21 bytes. The plate's texts cannot be
    // unset, so missing ones become empty, unlike the optional paint texts of CreatePlayer.
    EXPECT_EQ(picture, (LicencePlateSetup{5, 0, 2, "", "", "", "", true}));
}

TEST(RoomMessages, KeepTheirFieldsInWireOrderAndTheirPlainBytes) {
    // Each row gives the id low byte first, then the fields; the last row has no id, as it encodes
    // fields alone. The ints 1, 2, 3 become 2, 4, 6, while the chicken's id 6 stays 6 as a plain
    // byte. The room time is a double, so -2 takes eight bytes that end in 0xC0.
    const std::pair<std::string, std::string> cases[] = {
        // The chicken's vector comes first, ahead of three ints.
        {EncodeMessage(PlayerHitChicken{{1, 2, 3}, 1, 2, 3}),
         Bytes({0x00, 0x20, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 2, 4, 6})},
        // Its id is a plain byte, where an int would be twice as much.
        {EncodeMessage(ChickenPosToClient{6, 0, 0, 0, -2}),
         Bytes({0x31, 0xEB, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0})},
        {EncodeMessage(DoorGetStatusToClient{-1, 121, true}), Bytes({0xB1, 0x71, 1, 241, 2, 1})},
        {EncodeMessage(MarvekMessageToServer{MessageToServerKind::ClientSendChatMessageToServer, 9, "hi"}),
         Bytes({0x44, 0x2B, 4, 18, 3, 0, 'h', 'i'})},
        {EncodeMessage(SetRoomTime{-2}), Bytes({0x09, 0x8E, 0, 0, 0, 0, 0, 0, 0, 0xC0})},
        {EncodeFields(AnimAction{"sit", std::nullopt}), Bytes({4, 0, 's', 'i', 't', 0, 0})},
    };
    for (const auto& [encoded, bytes] : cases) EXPECT_EQ(encoded, bytes);
}

/// One of each, with no field at its default, so that a field left out or read twice shows.
const auto kSamples = std::make_tuple(
    PlayerLeaveRoom{56}, HitForce{3, {1, 2, 3}, {-4, 5, 6}}, HitImpulse{3, {1, 2, 3}, {7, 8, -9}, 1500},
    PlayerNeedAllBonusPos{12}, AllBonusPos{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, PlayerGetBonusToServer{2, 17},
    PlayerHitChicken{{0.5f, 1, 2}, 44, 3, 6}, PlayerGetBonusToClients{1, 30}, LockGetStatusToServer{2, 44},
    LockGetStatusToClient{2, 4, 44}, LockActionToServer{3, 1, 45}, LockActionToClient{3, 2, 45},
    DoorGetStatusToServer{1, 44}, DoorGetStatusToClient{1, 44, true}, ChickenPosToClient{5, 10, 0.5f, -20, 270},
    BallPosToClient{1, 0.25f, -3}, ServerStopping{"Server stops", "Сервер остановлен"}, SetRoomTime{113.75},
    NetImpulse{{1, -1, 2}}, NetForce{{0, 9.8f, 0}},
    [] {
        CreatePlayer player = SomePlayer();
        player.paint_chrome_setup = "{\"c\":1}";
        player.paint_ao_setup = "";
        return player;
    }(),
    SwitchManMessage{44, {1, 2, 3}, 2, true},
    MarvekMessageToServer{MessageToServerKind::ClientSendPaintSettings, 44, "{\"b\":2}"},
    // A kind that no list names still travels; the handler decides.
    MarvekMessageToClient{static_cast<MessageToClientKind>(-5), 44, "строка"});

// A message added to LobbyMessages without a sample here, or put in another place, stops the
// build. The const is taken off first because kSamples is const and the list is not.
static_assert(std::is_same_v<std::remove_const_t<decltype(kSamples)>, LobbyMessages>,
              "a sample for every message, in the same order");

TEST(RoomMessages, EveryMessageComesBackAsItWasSent) {
    std::apply(
        [](const auto&... message) {
            // A lambda of its own for each message, because a failed ASSERT returns from the
            // enclosing function: it ends the check of one message and the fold goes on to the
            // next.
            const auto check = [](const auto& sent) {
                using Message = std::remove_cvref_t<decltype(sent)>;
                const std::string bytes = EncodeMessage(sent);
                ASSERT_GE(bytes.size(), 2u);
                // The casts to unsigned come before the shift and the or; a plain char above 0x7F
                // may be negative and would spread ones over the upper bits.
                EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8,
                          Message::kNetId);
                EXPECT_EQ(DecodeFields<Message>(bytes.substr(2)), sent) << Message::kNetId;
            };
            (check(message), ...);
        },
        kSamples);
}

TEST(RoomMessages, TheReaderRefusesAMessageThatEndsEarlyAtEveryLength) {
    CreatePlayer player = SomePlayer();
    // The Cyrillic letter takes two bytes, so one of the cuts below falls inside a character.
    player.paint_neon_setup = "{\"n\":\"Ж\"}";
    const std::string fields = EncodeFields(player);
    // Runs from no bytes at all to one short of the whole. The last cut falls inside manIndex,
    // whose 121 takes two bytes.
    for (std::size_t length = 0; length < fields.size(); ++length)
        EXPECT_THROW(DecodeFields<CreatePlayer>(fields.substr(0, length)), NetReadError) << length;
    EXPECT_EQ(DecodeFields<CreatePlayer>(fields), player);
}

TEST(RoomMessages, TheReaderRefusesHugeCountsLongIntsBadTextAndBytesLeftOver) {
    // NetReadError must come in each row, not a failed allocation: the first row's count is
    // 0x01000001 - 1 = 16,777,216 poses of 28 bytes with one pose behind it. In the first
    // ServerStopping row, 0xD0 opens a two-byte character that the next byte does not continue.
    // The last two rows are complete messages with one zero byte too many.
    const std::pair<std::string, std::function<void(std::string_view)>> refused[] = {
        // 16,777,216 wheel poses, 470 MB, claimed by five bytes.
        {Bytes({251, 1, 0, 0, 1}) + std::string(28, '\0'), DecodeFields<std::vector<NetPos>>},
        // Three poses claimed, two sent.
        {Bytes({4}) + std::string(56, '\0'), DecodeFields<std::vector<NetPos>>},
        // A six-byte int.
        {Bytes({252, 0, 0, 0, 0, 1}), DecodeFields<PlayerLeaveRoom>},
        {Bytes({2, 0, 'a', 5, 0, 'b', 0xD0, 'c', 0xD0}), DecodeFields<ServerStopping>},
        {Bytes({2, 0, 'a', 1, 0, 0}), DecodeFields<ServerStopping>},
        {Bytes({0, 0}), DecodeFields<PlayerLeaveRoom>},
    };
    for (const auto& [bytes, decode] : refused) EXPECT_THROW(decode(bytes), NetReadError);
}

TEST(RoomMessages, TheWriterRefusesATextTooLongToSend) {
    CreatePlayer player = SomePlayer();
    // The length plus one must fit two bytes. 65534 gives 65535, the largest that does; 65535
    // would give 65536, whose low two bytes are 0, the mark of a missing text.
    player.nick = std::string(65535, 'x');
    EXPECT_THROW(EncodeMessage(player), std::length_error);
    player.nick = std::string(65534, 'x');
    EXPECT_EQ(DecodeFields<CreatePlayer>(EncodeMessage(player).substr(2)), player);
}

}  // namespace
}  // namespace marvek
