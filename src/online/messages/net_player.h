/*
 * Ties the values and calls of the networked car to their places on the wire. NetPlayerValues
 * holds the state, and NetPlayerFields gives it its order and dirty bits. Each call is a plain
 * record with its own id, listed in NetPlayerCallList, described by a row of kNetPlayerCalls and
 * encoded by a NetCodec made from its fields; these four must change together. In the paint, LED,
 * settings and wheel exchanges a command has a client call with the same fields, which can carry
 * its content on to the players.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/net/objects.h"
#include "online/messages/lobby_utils.h"

/// The networked car's synchronised values, commands and client calls, as every peer of a room speaks them.
namespace marvek {

/// A wheel pose whose numbers are all finite; the all-zero last pose reads as no rotation.
inline bool NetAcceptValue(NetPos& pose) {
    // The position goes first, and if it is refused the rotation is not looked at. The pose comes
    // by non-const reference because the check may rewrite it, as with the all-zero rotation.
    return NetAcceptValue(pose.position) && NetAcceptValue(pose.rotation);
}

// One refused pose refuses the whole array, and the poses after it are not visited. An empty array
// is accepted, so code that wants a certain number of wheels must check the size itself.
inline bool NetAcceptValue(std::vector<NetPos>& poses) {
    return std::ranges::all_of(poses, [](NetPos& pose) { return NetAcceptValue(pose); });
}

/// The car's 28 values in their wire order; the n-th one's dirty bit is 1 << (n - 1). A missing string reads as
/// an empty one.
struct NetPlayerValues {
    // The wire order comes from NetPlayerFields below, not from the order of these declarations;
    // keep the two alike so that a field's bit can be counted off here.
    int id = 0;  ///< the player's account
    std::string nick;
    bool useSpacers = false;
    std::string wheels_name;  ///< one character or less: the car's default wheels
    std::string ustring;      ///< installed parts, a comma list with a leading comma
    int led_controller_mode = 0;
    // A paint setup JSON each, empty when not painted.
    std::string paint_rims_setup;
    // The paints stand in another order than in CreatePlayer, which has body, chrome, rims and
    // also an ao paint that has no place here. Copy between the two by name, not by position.
    std::string paint_body_setup;
    std::string paint_chrome_setup;
    std::string paint_windows_setup;
    std::string paint_shade1_setup;
    std::string paint_shade2_setup;
    std::string paint_neon_setup;
    std::string paint_racer_setup;
    float et = 0;        ///< wheel offset, m
    float front_sh = 0;  ///< ride heights, m
    float rear_sh = 0;
    bool brakeLights = false;
    bool sideLights = false;
    std::uint8_t byte_state = 0;  ///< throttle, headlights, driver out and engine speed (`ByteUtils`)
    Vec3 man_position;
    Quat man_rotation;
    Vec3 man_actual_velocity;
    float man_depth = 0;
    // Both texts share one dirty bit. They are optional, so unlike the plain strings above, a
    // missing text here stays distinct from an empty one.
    AnimAction animAction;
    int manIndex = 0;  ///< the driver model
    std::string OutfitJson;
    // One bit stands for the whole plate, whose own codec writes all eight members each time.
    LobbyUtils::LicencePlateSetup licencePlateSetup;

    static void Describe(Description<NetPlayerValues>& type);  ///< as AnimAction's
    // Compares member by member. A NaN in a float such as et makes the values unequal even to
    // their own copy.
    bool operator==(const NetPlayerValues&) const = default;
};

using NetPlayerFields = NetSyncFields<
    &NetPlayerValues::id, &NetPlayerValues::nick, &NetPlayerValues::useSpacers, &NetPlayerValues::wheels_name,
    &NetPlayerValues::ustring, &NetPlayerValues::led_controller_mode, &NetPlayerValues::paint_rims_setup,
    &NetPlayerValues::paint_body_setup, &NetPlayerValues::paint_chrome_setup, &NetPlayerValues::paint_windows_setup,
    &NetPlayerValues::paint_shade1_setup, &NetPlayerValues::paint_shade2_setup, &NetPlayerValues::paint_neon_setup,
    &NetPlayerValues::paint_racer_setup, &NetPlayerValues::et, &NetPlayerValues::front_sh, &NetPlayerValues::rear_sh,
    &NetPlayerValues::brakeLights, &NetPlayerValues::sideLights, &NetPlayerValues::byte_state,
    &NetPlayerValues::man_position, &NetPlayerValues::man_rotation, &NetPlayerValues::man_actual_velocity,
    &NetPlayerValues::man_depth, &NetPlayerValues::animAction, &NetPlayerValues::manIndex, &NetPlayerValues::OutfitJson,
    &NetPlayerValues::licencePlateSetup>;

// A value added to the list or dropped from it stops the build here, because peers count on 28.
static_assert(NetPlayerFields::kCount == 28);
// The 20th value, so 1 << 19 = 0x80000. A field put in or taken out before it would shift the bit
// and fail here.
static_assert(NetPlayerFields::Bit<&NetPlayerValues::byte_state>() == 0x80000);
// The 28th and last value, so 1 << 27 = 0x8000000. The order among the other fields rests on the
// list alone.
static_assert(NetPlayerFields::Bit<&NetPlayerValues::licencePlateSetup>() == 0x8000000);

/// The car's commands (a player to the server) and client calls (the server to every player that has the car), by
/// their ids; the arguments follow the id in the order of the fields.
namespace NetPlayerCalls {

// For a car with four wheels the array has five poses, which makes 5 * 28 = 140 bytes after the
// count.
struct CmdSetWheelsPos {
    static constexpr std::uint16_t kCallId = 57138;
    std::vector<NetPos> wheelsArray;  ///< one more than the car's wheels; the last is all zero
    bool operator==(const CmdSetWheelsPos&) const = default;
};

// The payload has the same form as the command's, so only the call id tells the two apart.
struct RpcSetWheelsPos {
    static constexpr std::uint16_t kCallId = 52093;
    std::vector<NetPos> wheelsArray;
    bool operator==(const RpcSetWheelsPos&) const = default;
};

// From id on, the fields match those of LobbyUtils::HitImpulse in type and order; hitObj is the
// extra one, in front.
struct CmdSendImpulse {
    static constexpr std::uint16_t kCallId = 58600;
    NetObjectRef hitObj;
    int id = 0;
    Vec3 point;
    Vec3 velocity;
    int mass = 0;
    bool operator==(const CmdSendImpulse&) const = default;
};

// From id on, the fields match those of LobbyUtils::HitForce in type and order. There is no mass
// here, unlike in CmdSendImpulse.
struct CmdSendForce {
    static constexpr std::uint16_t kCallId = 5793;
    NetObjectRef hitObj;
    int id = 0;
    Vec3 point;
    Vec3 force;
    bool operator==(const CmdSendForce&) const = default;
};

/// `ToClientId` wants the paint of `aboutClientId`'s part type `partType`.
struct CmdNeedPaintSettings {
    // With ToClientId 7, aboutClientId 9 and partType 2, player 7 asks for part 2 of player 9's
    // paint.
    static constexpr std::uint16_t kCallId = 15207;
    int ToClientId = 0;
    int aboutClientId = 0;
    int partType = 0;
    bool operator==(const CmdNeedPaintSettings&) const = default;
};

// The request as a client call. It reaches every player that has the car, so a receiver has to
// look at the ids to see whom it concerns.
struct RpcGetPaintSettings {
    static constexpr std::uint16_t kCallId = 32924;
    int ToClientId = 0;
    int aboutClientId = 0;
    int partType = 0;
    bool operator==(const RpcGetPaintSettings&) const = default;
};

// The answer to a paint request. Despite its name it is a command, from a player to the server, as
// its row in kNetPlayerCalls says. The three ints repeat those of the request, so the answer can
// be matched to it.
struct ServerSendPaintSettings {
    static constexpr std::uint16_t kCallId = 33304;
    int ToClientId = 0;
    int aboutClientId = 0;
    int partType = 0;
    std::string settings;  ///< one part's paint setup JSON
    bool operator==(const ServerSendPaintSettings&) const = default;
};

// The same four fields on their way from the server to the players; ToClientId names the one who
// asked.
struct ClientGetPaintSettings {
    static constexpr std::uint16_t kCallId = 45116;
    int ToClientId = 0;
    int aboutClientId = 0;
    int partType = 0;
    std::string settings;
    bool operator==(const ClientGetPaintSettings&) const = default;
};

// The id comes last here and in the other install calls, while the paint calls begin with their
// ids.
struct CmdInstallLEDControllerModeRemotely {
    static constexpr std::uint16_t kCallId = 34509;
    int lcm = 0;
    int id = 0;
    bool operator==(const CmdInstallLEDControllerModeRemotely&) const = default;
};

struct RpcInstallLEDControllerModeRemotely {
    static constexpr std::uint16_t kCallId = 13908;
    int lcm = 0;
    int id = 0;
    bool operator==(const RpcInstallLEDControllerModeRemotely&) const = default;
};

// No client call in the list has the same fields as this command, unlike the LED, settings and
// wheel commands.
struct CmdInstallUpgradesRemotely {
    static constexpr std::uint16_t kCallId = 18907;
    std::string ua;
    int id = 0;
    bool operator==(const CmdInstallUpgradesRemotely&) const = default;
};

// The three floats keep the names, units and order they have in NetPlayerValues.
struct CmdInstallSettingsRemotely {
    static constexpr std::uint16_t kCallId = 41223;
    int version = 0;
    float et = 0;
    float front_sh = 0;
    float rear_sh = 0;
    int id = 0;
    bool operator==(const CmdInstallSettingsRemotely&) const = default;
};

// Equal to the command field for field, but a type of its own, so passing one on means copying
// each member.
struct RpcInstallSettingsRemotely {
    static constexpr std::uint16_t kCallId = 43356;
    int version = 0;
    float et = 0;
    float front_sh = 0;
    float rear_sh = 0;
    int id = 0;
    bool operator==(const RpcInstallSettingsRemotely&) const = default;
};

// The one install command whose row is not ownerOnly: the table lets a player other than the car's
// owner send it.
struct CmdInstallWheelsRemotely {
    static constexpr std::uint16_t kCallId = 47309;
    std::string uws;
    bool useSpacers = false;
    int id = 0;
    bool operator==(const CmdInstallWheelsRemotely&) const = default;
};

// Carries the command's three fields unchanged in type and order.
struct RpcInstallWheelsRemotely {
    static constexpr std::uint16_t kCallId = 23374;
    std::string uws;
    bool useSpacers = false;
    int id = 0;
    bool operator==(const RpcInstallWheelsRemotely&) const = default;
};

}  // namespace NetPlayerCalls

/// Every call of the car.
using NetPlayerCallList =
    std::tuple<NetPlayerCalls::CmdSetWheelsPos, NetPlayerCalls::RpcSetWheelsPos, NetPlayerCalls::CmdSendImpulse,
               NetPlayerCalls::CmdSendForce, NetPlayerCalls::CmdNeedPaintSettings, NetPlayerCalls::RpcGetPaintSettings,
               NetPlayerCalls::ServerSendPaintSettings, NetPlayerCalls::ClientGetPaintSettings,
               NetPlayerCalls::CmdInstallLEDControllerModeRemotely, NetPlayerCalls::RpcInstallLEDControllerModeRemotely,
               NetPlayerCalls::CmdInstallUpgradesRemotely, NetPlayerCalls::CmdInstallSettingsRemotely,
               NetPlayerCalls::RpcInstallSettingsRemotely, NetPlayerCalls::CmdInstallWheelsRemotely,
               NetPlayerCalls::RpcInstallWheelsRemotely>;

/// What the protocol says of each call.
struct NetPlayerCallInfo {
    // Must equal the kCallId of the call's record; net_player.cpp checks this when it is compiled.
    std::uint16_t id = 0;
    // A view of a string literal, so it outlives every user of the table.
    std::string_view name;
    bool command = false;    ///< a player to the server; else the server to the players
    // Has a meaning only where command is true; the rows of client calls leave it false.
    bool ownerOnly = false;  ///< a command that the server takes only from the car's owner
};

// Written by hand, so a new call needs a row here and a larger size. If a row is forgotten, the
// array ends in a zeroed entry with id 0, and the check in net_player.cpp fails because some
// record then has no row.
inline constexpr std::array<NetPlayerCallInfo, 15> kNetPlayerCalls{{
    {57138, "CmdSetWheelsPos", true, true},
    {52093, "RpcSetWheelsPos", false, false},
    {58600, "CmdSendImpulse", true, true},
    {5793, "CmdSendForce", true, true},
    {15207, "CmdNeedPaintSettings", true, false},
    {32924, "RpcGetPaintSettings", false, false},
    {33304, "ServerSendPaintSettings", true, false},
    {45116, "ClientGetPaintSettings", false, false},
    {34509, "CmdInstallLEDControllerModeRemotely", true, true},
    {13908, "RpcInstallLEDControllerModeRemotely", false, false},
    {18907, "CmdInstallUpgradesRemotely", true, true},
    {41223, "CmdInstallSettingsRemotely", true, true},
    {43356, "RpcInstallSettingsRemotely", false, false},
    {47309, "CmdInstallWheelsRemotely", true, false},
    {23374, "RpcInstallWheelsRemotely", false, false},
}};

/// None for an id that is not the car's.
const NetPlayerCallInfo* FindNetPlayerCall(std::uint16_t id);

/// The call's name, or its number for an id that is not the car's.
std::string NetPlayerCallName(std::uint16_t id);

// The field lists from here on set the order of the arguments on the wire. These specialisations
// must be visible before anything encodes or decodes the calls, which is why they stand beside the
// records.
template <>
struct NetCodec<NetPlayerCalls::CmdSetWheelsPos> : NetFields<&NetPlayerCalls::CmdSetWheelsPos::wheelsArray> {};
template <>
struct NetCodec<NetPlayerCalls::RpcSetWheelsPos> : NetFields<&NetPlayerCalls::RpcSetWheelsPos::wheelsArray> {};
// The object reference leads, then the int id; a reader that took them the other way round would
// misread all that follows.
template <>
struct NetCodec<NetPlayerCalls::CmdSendImpulse>
    : NetFields<&NetPlayerCalls::CmdSendImpulse::hitObj, &NetPlayerCalls::CmdSendImpulse::id,
                &NetPlayerCalls::CmdSendImpulse::point, &NetPlayerCalls::CmdSendImpulse::velocity,
                &NetPlayerCalls::CmdSendImpulse::mass> {};
template <>
struct NetCodec<NetPlayerCalls::CmdSendForce>
    : NetFields<&NetPlayerCalls::CmdSendForce::hitObj, &NetPlayerCalls::CmdSendForce::id,
                &NetPlayerCalls::CmdSendForce::point, &NetPlayerCalls::CmdSendForce::force> {};
// ToClientId and aboutClientId are both ints, so swapping them would still compile, but the
// request would then ask for the wrong player's paint.
template <>
struct NetCodec<NetPlayerCalls::CmdNeedPaintSettings>
    : NetFields<&NetPlayerCalls::CmdNeedPaintSettings::ToClientId, &NetPlayerCalls::CmdNeedPaintSettings::aboutClientId,
                &NetPlayerCalls::CmdNeedPaintSettings::partType> {};
template <>
struct NetCodec<NetPlayerCalls::RpcGetPaintSettings>
    : NetFields<&NetPlayerCalls::RpcGetPaintSettings::ToClientId, &NetPlayerCalls::RpcGetPaintSettings::aboutClientId,
                &NetPlayerCalls::RpcGetPaintSettings::partType> {};
// The text comes last, after the same three ints as in the request.
template <>
struct NetCodec<NetPlayerCalls::ServerSendPaintSettings>
    : NetFields<
          &NetPlayerCalls::ServerSendPaintSettings::ToClientId, &NetPlayerCalls::ServerSendPaintSettings::aboutClientId,
          &NetPlayerCalls::ServerSendPaintSettings::partType, &NetPlayerCalls::ServerSendPaintSettings::settings> {};
template <>
struct NetCodec<NetPlayerCalls::ClientGetPaintSettings>
    : NetFields<&NetPlayerCalls::ClientGetPaintSettings::ToClientId,
                &NetPlayerCalls::ClientGetPaintSettings::aboutClientId,
                &NetPlayerCalls::ClientGetPaintSettings::partType, &NetPlayerCalls::ClientGetPaintSettings::settings> {
};
// The mode goes before the id; both are ints, so the compiler would not notice a swap.
template <>
struct NetCodec<NetPlayerCalls::CmdInstallLEDControllerModeRemotely>
    : NetFields<&NetPlayerCalls::CmdInstallLEDControllerModeRemotely::lcm,
                &NetPlayerCalls::CmdInstallLEDControllerModeRemotely::id> {};
template <>
struct NetCodec<NetPlayerCalls::RpcInstallLEDControllerModeRemotely>
    : NetFields<&NetPlayerCalls::RpcInstallLEDControllerModeRemotely::lcm,
                &NetPlayerCalls::RpcInstallLEDControllerModeRemotely::id> {};
template <>
struct NetCodec<NetPlayerCalls::CmdInstallUpgradesRemotely>
    : NetFields<&NetPlayerCalls::CmdInstallUpgradesRemotely::ua, &NetPlayerCalls::CmdInstallUpgradesRemotely::id> {};
// Three floats in a row: exchanging front_sh and rear_sh would compile and give the car its ride
// heights the wrong way round.
template <>
struct NetCodec<NetPlayerCalls::CmdInstallSettingsRemotely>
    : NetFields<&NetPlayerCalls::CmdInstallSettingsRemotely::version, &NetPlayerCalls::CmdInstallSettingsRemotely::et,
                &NetPlayerCalls::CmdInstallSettingsRemotely::front_sh,
                &NetPlayerCalls::CmdInstallSettingsRemotely::rear_sh, &NetPlayerCalls::CmdInstallSettingsRemotely::id> {
};
// Must stay in step with the command's list above, as the two calls carry the same settings.
template <>
struct NetCodec<NetPlayerCalls::RpcInstallSettingsRemotely>
    : NetFields<&NetPlayerCalls::RpcInstallSettingsRemotely::version, &NetPlayerCalls::RpcInstallSettingsRemotely::et,
                &NetPlayerCalls::RpcInstallSettingsRemotely::front_sh,
                &NetPlayerCalls::RpcInstallSettingsRemotely::rear_sh, &NetPlayerCalls::RpcInstallSettingsRemotely::id> {
};
// Text, bool, int: the id again closes the call.
template <>
struct NetCodec<NetPlayerCalls::CmdInstallWheelsRemotely>
    : NetFields<&NetPlayerCalls::CmdInstallWheelsRemotely::uws, &NetPlayerCalls::CmdInstallWheelsRemotely::useSpacers,
                &NetPlayerCalls::CmdInstallWheelsRemotely::id> {};
template <>
struct NetCodec<NetPlayerCalls::RpcInstallWheelsRemotely>
    : NetFields<&NetPlayerCalls::RpcInstallWheelsRemotely::uws, &NetPlayerCalls::RpcInstallWheelsRemotely::useSpacers,
                &NetPlayerCalls::RpcInstallWheelsRemotely::id> {};

}  // namespace marvek
