/*
 * Checks how a player's synchronised values and remote calls travel, and how the state of the
 * engine is packed into a byte. Setting a value marks its bit in a mask; a change is that mask
 * followed by the marked values, and the initial state is all values with no mask. Numbers that
 * are not finite are handled in two ways: a change skips the bad value and applies the rest, while
 * a call is refused whole. Bytes that do not parse throw NetReadError in both.
 */
#include "online/messages/net_player.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "online/messages/byte_utils.h"

namespace marvek {
namespace {

using testing::ElementsAre;

std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (const int byte : bytes) text.push_back(static_cast<char>(byte));
    return text;
}

using CarValues = NetSyncValues<NetPlayerFields>;

// Writing does not clear the marks, since the car is const here; a test calls ClearDirty itself
// before the next change.
std::string Changes(const CarValues& car, std::uint64_t mask) {
    std::string bytes;
    NetWriter writer(bytes);
    car.WriteChanges(writer, mask);
    return bytes;
}

TEST(NetPlayerValues, AChangeCarriesItsMaskAndOnlyTheMarkedValuesInBitOrder) {
    CarValues car;
    // The mask in the unsigned variable-length form: 0xFA and three bytes for 0x80000.
    car.Set<&NetPlayerValues::byte_state>(0x84);
    // The value has bit 19, and 0x80000 is 1 << 19. The mask is not doubled as signed ints are:
    // 0xFA announces three bytes, low byte first, and 0x84 follows as a plain byte.
    EXPECT_EQ(car.Dirty(), 0x80000u);
    EXPECT_EQ(Changes(car, car.Dirty()), Bytes({0xFA, 0, 0, 0x08, 0x84}));

    // Set in the other order, they still travel as the bool, then the byte.
    car.ClearDirty();
    car.Set<&NetPlayerValues::byte_state>(0xEF);
    car.Set<&NetPlayerValues::sideLights>(true);
    // sideLights is bit 18 and byte_state bit 19: 0x40000 + 0x80000 = 0xC0000. The order of the
    // bits, not of the calls, sets the order on the wire.
    EXPECT_EQ(car.Dirty(), 0xC0000u);
    EXPECT_EQ(Changes(car, car.Dirty()), Bytes({0xFA, 0, 0, 0x0C, 1, 0xEF}));

    car.ClearDirty();
    // The plate is bit 27, which no longer fits three bytes, so the mask takes the four-byte form
    // behind 0xFB. The texts left out here are empty and travel as 1, 0.
    LobbyUtils::LicencePlateSetup plate{.playerID = 7, .style = 1, .shape = -1, .digits = "123", .hasImage = true};
    car.Set<&NetPlayerValues::licencePlateSetup>(plate);
    EXPECT_EQ(Changes(car, car.Dirty()),
              Bytes({0xFB, 0, 0, 0, 0x08,  // 0x8000000
                     7,    0, 0, 0, 1,    0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 4, 0, '1', '2', '3', 1, 0, 1, 0, 1}));
}

TEST(NetPlayerValues, SettingAValueToWhatItHoldsMarksNothing) {
    CarValues car;
    // These three are the values that a new record holds, the rotation being the identity with w
    // first.
    car.Set<&NetPlayerValues::nick>("");
    car.Set<&NetPlayerValues::man_rotation>(Quat(1, 0, 0, 0));
    car.Set<&NetPlayerValues::animAction>({});
    EXPECT_EQ(car.Dirty(), 0u);
    car.Set<&NetPlayerValues::animAction>({"wave", "1"});
    // Without this the mark of the first call would remain and the check below could not tell
    // whether the second call had set it.
    car.ClearDirty();
    car.Set<&NetPlayerValues::animAction>({"wave", "1"});
    EXPECT_EQ(car.Dirty(), 0u);
}

TEST(NetPlayerValues, TheInitialStateIsEveryValueInOrderAndReadsBackWithAMissingStringAsEmpty) {
    NetPlayerValues values;
    values.id = 7;
    values.nick = "Ёж";
    values.wheels_name = "Wheels/R15";
    values.et = 0.05f;
    values.man_rotation = Quat(0.5f, 0.5f, 0.5f, 0.5f);
    // The animation's second text is optional and must come back unset; the comparison of all
    // values below covers that.
    values.animAction = {"sit", std::nullopt};
    values.manIndex = 3;
    values.licencePlateSetup.firstLetter = "А";
    CarValues sender(values);
    std::string bytes;
    NetWriter writer(bytes);
    sender.WriteInitial(writer);
    // id, then the nick's length + 1 and its UTF-8.
    EXPECT_EQ(bytes.substr(0, 7), Bytes({14, 5, 0, 0xD0, 0x81, 0xD0, 0xB6}));

    CarValues receiver;
    NetReader reader(bytes);
    receiver.ReadInitial(reader, {});
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(receiver.Values(), values);

    // A peer's missing nick (0, 0 where an empty one is 1, 0) reads as empty.
    std::string blank;
    NetWriter blankWriter(blank);
    CarValues().WriteInitial(blankWriter);
    // Makes sure that the byte changed next is the low byte of the nick's length: an id of 0 takes
    // one byte, so the nick starts at index 1.
    ASSERT_EQ(blank.substr(1, 2), Bytes({1, 0}));
    blank[1] = 0;
    NetReader missingReader(blank);
    // The receiver still holds the first sender's values, so equality with a default record shows
    // that the initial state replaces all of them.
    receiver.ReadInitial(missingReader, {});
    EXPECT_TRUE(missingReader.AtEnd());
    EXPECT_EQ(receiver.Values(), NetPlayerValues());
}

TEST(NetPlayerValues, ANonFiniteValueNeverReachesTheCarAndAZeroRotationReadsAsNone) {
    CarValues car;
    // Values unlike the defaults, so that one kept can be told from one reset: et must stay 0.02,
    // while the rotation must change to the identity.
    car.Set<&NetPlayerValues::et>(0.02f);
    car.Set<&NetPlayerValues::man_rotation>(Quat(0, 0, 0.6f, 0.8f));
    int hooks = 0;
    car.OnChange<&NetPlayerValues::et>([&](float, float) { ++hooks; });
    CarValues sender;
    sender.Set<&NetPlayerValues::et>(std::numeric_limits<float>::quiet_NaN());
    sender.Set<&NetPlayerValues::man_position>({1, std::numeric_limits<float>::infinity(), 0});
    sender.Set<&NetPlayerValues::man_rotation>(Quat(0, 0, 0, 0));
    sender.Set<&NetPlayerValues::man_depth>(2);
    const std::string bytes = Changes(sender, sender.Dirty());
    NetReader reader(bytes);
    // The mask returned names what the change carried, including the two values that were refused.
    // Those are still read to their end, or man_depth behind them would come out wrong.
    EXPECT_EQ(car.ReadChanges(reader, {}), sender.Dirty());
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(car.Values().et, 0.02f);
    EXPECT_EQ(car.Values().man_position, Vec3(0));
    EXPECT_EQ(car.Values().man_rotation, Quat(1, 0, 0, 0));
    EXPECT_EQ(car.Values().man_depth, 2);
    // The hook of et must not run for a number that was refused.
    EXPECT_EQ(hooks, 0);
}

TEST(NetPlayerValues, AChangeThatMarksAValueBeyondTheRecordDoesNotRead) {
    CarValues car;
    // The record ends at bit 27, so bit 28 is the first beyond it; bit 63 is the highest that a
    // mask can hold. The 64-bit type is needed, as an int cannot be shifted that far.
    for (const std::uint64_t mask : {std::uint64_t{1} << 28, std::uint64_t{1} << 63}) {
        std::string bytes;
        NetWriter(bytes).WriteVarUInt(mask);
        NetReader reader(bytes);
        EXPECT_THROW(car.ReadChanges(reader, {}), NetReadError) << mask;
    }
}

TEST(NetPlayerCalls, ArgumentsTravelInTheirOrderAndWheelPosesAsCountPlusOne) {
    const NetPos wheel{{1, 0, 0}, Quat(1, 0, 0, 0)};
    NetPlayerCalls::CmdSetWheelsPos poses{{wheel, wheel, wheel, wheel, NetPos{{0, 0, 0}, Quat(0, 0, 0, 0)}}};
    const std::string bytes = EncodeFields(poses);
    // One byte for the count, 5 + 1 = 6, and five poses of 28 bytes: 141 in all.
    EXPECT_EQ(bytes.size(), 1 + 5 * 28u);
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(DecodeFields<NetPlayerCalls::CmdSetWheelsPos>(bytes), poses);

    // The text has ten characters, hence 11, 0; the flag is 1 and the id -2 becomes 3.
    const NetPlayerCalls::CmdInstallWheelsRemotely wheels{.uws = "Wheels/R15", .useSpacers = true, .id = -2};
    EXPECT_EQ(EncodeFields(wheels), Bytes({11, 0, 'W', 'h', 'e', 'e', 'l', 's', '/', 'R', '1', '5', 1, 3}));
    // The object's 300 is unsigned and not doubled: it travels as 0xF1 and 300 - 240 = 0x3C. The
    // signed id 1 behind it becomes 2.
    const NetPlayerCalls::CmdSendForce force{.hitObj = {300}, .id = 1, .point = {}, .force = {0, 0, 1}};
    EXPECT_EQ(EncodeFields(force).substr(0, 3), Bytes({0xF1, 0x3C, 2}));
    EXPECT_EQ(DecodeFields<NetPlayerCalls::CmdSendForce>(EncodeFields(force)), force);
    // A paint text that is missing reads as empty.
    EXPECT_EQ(DecodeFields<NetPlayerCalls::ClientGetPaintSettings>(Bytes({2, 4, 8, 0, 0})).settings, "");
}

TEST(NetPlayerCalls, ArgumentsWithANumberThatIsNotFiniteNeverReachTheCar) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    using Settings = NetPlayerCalls::RpcInstallSettingsRemotely;
    const Settings settings{.version = 150, .et = 0.02f, .front_sh = -0.01f, .rear_sh = 0, .id = 7};
    EXPECT_EQ(DecodeArguments<Settings>(EncodeFields(settings)), settings);
    // One field is spoiled at a time in a fresh copy, so a check that left out one of the three
    // would show.
    for (float Settings::*field : {&Settings::et, &Settings::front_sh, &Settings::rear_sh}) {
        Settings bad = settings;
        bad.*field = nan;
        EXPECT_FALSE(DecodeArguments<Settings>(EncodeFields(bad)));
    }

    // The last, all-zero pose reads as no rotation; a pose that is not finite refuses the whole call.
    const NetPos wheel{{1, 0, 0}, Quat(1, 0, 0, 0)};
    const NetPlayerCalls::RpcSetWheelsPos poses{{wheel, NetPos{{0, 0, 0}, Quat(0, 0, 0, 0)}}};
    const auto read = DecodeArguments<NetPlayerCalls::RpcSetWheelsPos>(EncodeFields(poses));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->wheelsArray.back().rotation, Quat(1, 0, 0, 0));
    NetPlayerCalls::RpcSetWheelsPos far = poses;
    far.wheelsArray[0].position.z = inf;
    EXPECT_FALSE(DecodeArguments<NetPlayerCalls::RpcSetWheelsPos>(EncodeFields(far)));
    // A byte left over throws instead of giving an empty result: malformed bytes and well-formed
    // arguments with bad numbers are separate outcomes for the caller.
    EXPECT_THROW(DecodeArguments<NetPlayerCalls::RpcSetWheelsPos>(EncodeFields(poses) + "x"), NetReadError);
}

TEST(NetPlayerCalls, TheTableNamesEveryCallAndWhoMaySendIt) {
    EXPECT_EQ(NetPlayerCallName(57138), "CmdSetWheelsPos");
    EXPECT_EQ(NetPlayerCallName(52093), "RpcSetWheelsPos");
    // A number that the table lacks is given back as its digits.
    EXPECT_EQ(NetPlayerCallName(1), "1");
    // A fatal check, because the next line uses the pointer; an unknown number is expected to give
    // null.
    ASSERT_NE(FindNetPlayerCall(47309), nullptr);
    EXPECT_FALSE(FindNetPlayerCall(47309)->ownerOnly);  // the server checks the ids itself
    EXPECT_TRUE(FindNetPlayerCall(18907)->ownerOnly);
    EXPECT_TRUE(FindNetPlayerCall(33304)->command);
    EXPECT_FALSE(FindNetPlayerCall(45116)->command);
}

TEST(ByteUtils, CodebytePacksTheStateAndTheEngineLevel) {
    struct Case {
        float rpm, maxrpm;
        bool accel, light, out;
        int byte;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Acceleration is 0x80, light 0x40 and out 0x20. The low four bits are the level, rpm / maxrpm
    // * 15, rounded with halves going to the even number and then held to 0..15: 1500 of 6000 is
    // 3.75, so 4, and with acceleration 0x84. An infinite rpm gives 15, but an rpm that is no
    // number, or a maximum of 0, gives level 0 and leaves the flags as they are.
    for (const Case& c : {
             Case{6000, 6000, true, true, true, 0xEF},
             Case{0, 6000, false, false, false, 0x00},
             Case{1500, 6000, true, false, false, 0x84},   // level 3.75
             Case{3000, 6000, false, false, false, 0x08},  // 7.5 to the even 8
             Case{2600, 6000, false, false, false, 0x06},  // 6.5 to 6
             Case{3400, 6000, false, false, false, 0x08},  // 8.5 to 8
             Case{6400, 6000, false, false, false, 0x0F},  // level 16 holds at 15
             Case{12000, 6000, false, false, false, 0x0F},
             Case{-100, 6000, false, false, false, 0x00},  // a negative level holds at 0
             Case{nan, 6000, false, true, false, 0x40},
             Case{3000, 0, false, false, false, 0x00},
             Case{0, 0, false, false, true, 0x20},
             Case{inf, 6000, false, false, false, 0x0F},
         }) {
        EXPECT_EQ(ByteUtils::Codebyte(c.rpm, c.maxrpm, c.accel, c.light, c.out), c.byte) << c.rpm << " of " << c.maxrpm;
    }
}

TEST(ByteUtils, UncodeByteGivesTheBitsAndTheLevelOfTheReceiversEngine) {
    float rpm = 0;
    // Each flag starts as the opposite of what 0x84 holds, so one left unwritten would show.
    bool accel = false, light = true, out = true;
    ByteUtils::UncodeByte(0x84, 6000, rpm, accel, light, out);
    // Level 4 of 15 on an engine with a maximum of 6000: 4 / 15 * 6000 = 1600. The sender's 1500
    // comes back rounded to a level.
    EXPECT_EQ(rpm, 1600);
    EXPECT_TRUE(accel);
    EXPECT_FALSE(light);
    EXPECT_FALSE(out);
    // Bit 0x10 is not read.
    ByteUtils::UncodeByte(0x7F, 7500, rpm, accel, light, out);
    EXPECT_EQ(rpm, 7500);
    EXPECT_FALSE(accel);
    EXPECT_TRUE(light);
    EXPECT_TRUE(out);
}

TEST(ByteUtils, ConvertToByteTakesEightBitsHighestFirst) {
    const std::array<bool, 8> bits{true, false, false, false, false, true, false, true};
    // 10000101 in binary is 0x85.
    EXPECT_EQ(ByteUtils::ConvertToByte(bits), 0x85);
    // The length is checked when the call runs, so an array of seven compiles and must throw.
    const std::array<bool, 7> seven{};
    try {
        ByteUtils::ConvertToByte(seven);
        ADD_FAILURE() << "seven bits were taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "illegal number of bits");
    }
    // Here the first flag is the lowest bit, the reverse of ConvertToByte: 1 + 4 + 8 = 13. Highest
    // first would give 11.
    EXPECT_EQ(ByteUtils::FourChars2Byte({true, false, true, true}), 13);
}

}  // namespace
}  // namespace marvek
