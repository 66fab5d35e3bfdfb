#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/net/codec.h"

/// The game's own messages between a room server and its players, and the records that travel inside the car's
/// values and calls. Their ids and fields are fixed: any server that rooms meet speaks them byte for byte.
///
/// Strings are optional because a peer may send a missing one, which differs from an empty one; whoever uses the
/// text decides what a missing one means. Floats arrive as sent, NaN included.
namespace marvek {

template <class T>
class Description;

/// A text that may be missing on the wire.
using NetText = std::optional<std::string>;

/// One wheel's pose in the car's frame: 28 bytes on the wire.
struct NetPos {
    Vec3 position;
    Quat rotation;

    bool operator==(const NetPos&) const = default;
};

/// A driver animation request.
struct AnimAction {
    NetText action;
    NetText param;

    /// For what reads the game's objects by name, as the playtest does; the game defines it, the room's programs
    /// have no need of it.
    static void Describe(Description<AnimAction>& type);

    bool operator==(const AnimAction&) const = default;
};

namespace LobbyUtils {

/// What `MarvekMessageToServer` carries in `value`. Peers may send numbers outside this list.
enum class MessageToServerKind : std::int32_t {
    ClientNeedPaintSettings = 0,
    ClientSendPaintSettings = 1,        ///< `ClientId` the car asked about, `value` one part's paint JSON
    ClientSendChatMessageToServer = 2,  ///< `ClientId` the author, `value` the chat line
    ClientSendLockCommand = 3,
};

/// What `MarvekMessageToClient` carries in `value`. Peers may send numbers outside this list.
enum class MessageToClientKind : std::int32_t {
    SendPaintSettingsToServer = 0,     ///< `ClientId` the car whose paint is asked for, `value` the part type
    SendPaintSettingsToClient = 1,     ///< `ClientId` the car, `value` one part's paint JSON
    RetranslateClientChatMessage = 2,  ///< `ClientId` the author, `value` the chat line
    ServerSendLockCommand = 3,
};

/// One room of the account service's list. It never travels between room and player.
struct RoomInfo {
    int id = 0;
    std::string address;
    int port = 0;
    int players = 0;
    int maxPlayers = 0;
    int map = 0;  ///< index into the garage's list of online maps
    std::string roomName;
    std::string password;  ///< empty for an open room
    int version = 0;       ///< the room creator's application version times 100

    bool operator==(const RoomInfo&) const = default;
};

/// A car's plate, as it travels to other players. A picture plate has no texts. Its ints travel at fixed width
/// (`LicencePlateSetupSerializer`); a missing text reads as an empty one.
struct LicencePlateSetup {
    int playerID = 0;
    int style = 0;
    int shape = 0;
    std::string firstLetter, digits, second2Letters, digits_region;
    bool hasImage = false;

    static void Describe(Description<LicencePlateSetup>& type);  ///< as AnimAction's
    bool operator==(const LicencePlateSetup&) const = default;
};

// Server to players.

struct PlayerLeaveRoom {
    static constexpr std::uint16_t kNetId = 56668;
    int playerId = 0;
    bool operator==(const PlayerLeaveRoom&) const = default;
};

struct HitForce {
    static constexpr std::uint16_t kNetId = 46459;
    int idTarget = 0;
    Vec3 point;
    Vec3 force;
    bool operator==(const HitForce&) const = default;
};

struct HitImpulse {
    static constexpr std::uint16_t kNetId = 2622;
    int idTarget = 0;
    Vec3 point;
    Vec3 velocity;
    int mass = 0;
    bool operator==(const HitImpulse&) const = default;
};

/// The three bonuses of the room's race, by their world positions.
struct AllBonusPos {
    static constexpr std::uint16_t kNetId = 52738;
    Vec3 pos1;
    Vec3 pos2;
    Vec3 pos3;
    bool operator==(const AllBonusPos&) const = default;
};

struct PlayerHitChicken {
    static constexpr std::uint16_t kNetId = 8192;
    Vec3 pos;  ///< where the hit sounds
    int playerId = 0;
    int bonus = 0;  ///< stars granted
    int chickenId = 0;
    bool operator==(const PlayerHitChicken&) const = default;
};

struct PlayerGetBonusToClients {
    static constexpr std::uint16_t kNetId = 56238;
    int bonusNumber = 0;
    int newBonusPos = 0;
    bool operator==(const PlayerGetBonusToClients&) const = default;
};

/// A lock's program position, for the player who asked.
struct LockGetStatusToClient {
    static constexpr std::uint16_t kNetId = 24200;
    int lockId = 0;
    int actionPos = 0;
    int playerId = 0;
    bool operator==(const LockGetStatusToClient&) const = default;
};

/// A lock that a player started; that player ignores it.
struct LockActionToClient {
    static constexpr std::uint16_t kNetId = 61810;
    int lockId = 0;
    int actionPos = 0;
    int excludePlayerId = 0;
    bool operator==(const LockActionToClient&) const = default;
};

struct DoorGetStatusToClient {
    static constexpr std::uint16_t kNetId = 29105;
    int doorId = 0;
    int playerId = 0;
    bool isOpened = false;
    bool operator==(const DoorGetStatusToClient&) const = default;
};

struct ChickenPosToClient {
    static constexpr std::uint16_t kNetId = 60209;
    std::uint8_t id = 0;  ///< 0 to 6, one plain byte
    float x = 0;
    float y = 0;
    float z = 0;
    float a = 0;  ///< yaw, degrees
    bool operator==(const ChickenPosToClient&) const = default;
};

struct BallPosToClient {
    static constexpr std::uint16_t kNetId = 59732;
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const BallPosToClient&) const = default;
};

struct ServerStopping {
    static constexpr std::uint16_t kNetId = 20645;
    NetText messageEN;
    NetText messageRU;
    bool operator==(const ServerStopping&) const = default;
};

struct SetRoomTime {
    static constexpr std::uint16_t kNetId = 36361;
    double roomTime = 0;  ///< s
    bool operator==(const SetRoomTime&) const = default;
};

struct MarvekMessageToClient {
    static constexpr std::uint16_t kNetId = 667;
    MessageToClientKind messsageKind = MessageToClientKind::SendPaintSettingsToServer;
    int ClientId = 0;
    NetText value;
    bool operator==(const MarvekMessageToClient&) const = default;
};

// Players to server.

struct PlayerNeedAllBonusPos {
    static constexpr std::uint16_t kNetId = 45847;
    int idTarget = 0;  ///< the asking player
    bool operator==(const PlayerNeedAllBonusPos&) const = default;
};

struct PlayerGetBonusToServer {
    static constexpr std::uint16_t kNetId = 26621;
    int bonusNumber = 0;
    int newBonusPos = 0;  ///< the place the bonus moves to
    bool operator==(const PlayerGetBonusToServer&) const = default;
};

struct LockGetStatusToServer {
    static constexpr std::uint16_t kNetId = 16570;
    int lockId = 0;
    int playerId = 0;
    bool operator==(const LockGetStatusToServer&) const = default;
};

struct LockActionToServer {
    static constexpr std::uint16_t kNetId = 49455;
    int lockId = 0;
    int actionPos = 0;
    int playerId = 0;
    bool operator==(const LockActionToServer&) const = default;
};

struct DoorGetStatusToServer {
    static constexpr std::uint16_t kNetId = 50294;
    int doorId = 0;
    int playerId = 0;
    bool operator==(const DoorGetStatusToServer&) const = default;
};

/// A player's car as the player wants it in the room. `password` is the account's own: never log or keep it.
struct CreatePlayer {
    static constexpr std::uint16_t kNetId = 24965;
    int id = 0;  ///< the account's
    NetText password;
    Vec3 pos;
    NetText template_name;
    NetText upgrades;  ///< installed parts, a comma list with a leading comma
    NetText nick;
    NetText wheels_name;
    int led_controlller_mode = 0;
    // One paint setup JSON each.
    NetText paint_body_setup;
    NetText paint_chrome_setup;
    NetText paint_rims_setup;
    NetText paint_windows_setup;
    NetText paint_shade_setup;
    NetText paint_shade2_setup;
    NetText paint_neon_setup;
    NetText paint_ao_setup;
    NetText paint_racer_setup;
    int manIndex = 0;  ///< the driver model
    bool operator==(const CreatePlayer&) const = default;
};

struct SwitchManMessage {
    static constexpr std::uint16_t kNetId = 8194;
    int id = 0;
    Vec3 pos;
    int modelIndex = 0;
    bool show = false;
    bool operator==(const SwitchManMessage&) const = default;
};

struct MarvekMessageToServer {
    static constexpr std::uint16_t kNetId = 11076;
    MessageToServerKind messsageKind = MessageToServerKind::ClientNeedPaintSettings;
    int ClientId = 0;
    NetText value;
    bool operator==(const MarvekMessageToServer&) const = default;
};

// Neither way: kept for their ids.

struct NetImpulse {
    static constexpr std::uint16_t kNetId = 17363;
    Vec3 impulse;
    bool operator==(const NetImpulse&) const = default;
};

struct NetForce {
    static constexpr std::uint16_t kNetId = 43280;
    Vec3 force;
    bool operator==(const NetForce&) const = default;
};

}  // namespace LobbyUtils

/// The plate's own pair, in place of one made from its fields: three fixed-width ints, four strings, a bool.
namespace LicencePlateSetupSerializer {

void WriteLicencePlateSetup(NetWriter& writer, const LobbyUtils::LicencePlateSetup& setup);
LobbyUtils::LicencePlateSetup ReadLicencePlateSetup(NetReader& reader);

}  // namespace LicencePlateSetupSerializer

/// Every message of the rooms.
using LobbyMessages =
    std::tuple<LobbyUtils::PlayerLeaveRoom, LobbyUtils::HitForce, LobbyUtils::HitImpulse,
               LobbyUtils::PlayerNeedAllBonusPos, LobbyUtils::AllBonusPos, LobbyUtils::PlayerGetBonusToServer,
               LobbyUtils::PlayerHitChicken, LobbyUtils::PlayerGetBonusToClients, LobbyUtils::LockGetStatusToServer,
               LobbyUtils::LockGetStatusToClient, LobbyUtils::LockActionToServer, LobbyUtils::LockActionToClient,
               LobbyUtils::DoorGetStatusToServer, LobbyUtils::DoorGetStatusToClient, LobbyUtils::ChickenPosToClient,
               LobbyUtils::BallPosToClient, LobbyUtils::ServerStopping, LobbyUtils::SetRoomTime, LobbyUtils::NetImpulse,
               LobbyUtils::NetForce, LobbyUtils::CreatePlayer, LobbyUtils::SwitchManMessage,
               LobbyUtils::MarvekMessageToServer, LobbyUtils::MarvekMessageToClient>;

template <>
struct NetCodec<NetPos> : NetFields<&NetPos::position, &NetPos::rotation> {};

/// A missing array reads as an empty one.
template <>
struct NetCodec<std::vector<NetPos>> {
    static constexpr std::size_t kElementBytes = 28;

    static void Write(NetWriter& writer, const std::vector<NetPos>& poses);
    static std::vector<NetPos> Read(NetReader& reader);
};

template <>
struct NetCodec<AnimAction> : NetFields<&AnimAction::action, &AnimAction::param> {};

template <>
struct NetCodec<LobbyUtils::LicencePlateSetup> {
    static void Write(NetWriter& writer, const LobbyUtils::LicencePlateSetup& setup) {
        LicencePlateSetupSerializer::WriteLicencePlateSetup(writer, setup);
    }
    static LobbyUtils::LicencePlateSetup Read(NetReader& reader) {
        return LicencePlateSetupSerializer::ReadLicencePlateSetup(reader);
    }
};

// The messages' fields in wire order.

template <>
struct NetCodec<LobbyUtils::PlayerLeaveRoom> : NetFields<&LobbyUtils::PlayerLeaveRoom::playerId> {};

template <>
struct NetCodec<LobbyUtils::HitForce>
    : NetFields<&LobbyUtils::HitForce::idTarget, &LobbyUtils::HitForce::point, &LobbyUtils::HitForce::force> {};

template <>
struct NetCodec<LobbyUtils::HitImpulse> : NetFields<&LobbyUtils::HitImpulse::idTarget, &LobbyUtils::HitImpulse::point,
                                                    &LobbyUtils::HitImpulse::velocity, &LobbyUtils::HitImpulse::mass> {
};

template <>
struct NetCodec<LobbyUtils::PlayerNeedAllBonusPos> : NetFields<&LobbyUtils::PlayerNeedAllBonusPos::idTarget> {};

template <>
struct NetCodec<LobbyUtils::AllBonusPos>
    : NetFields<&LobbyUtils::AllBonusPos::pos1, &LobbyUtils::AllBonusPos::pos2, &LobbyUtils::AllBonusPos::pos3> {};

template <>
struct NetCodec<LobbyUtils::PlayerGetBonusToServer>
    : NetFields<&LobbyUtils::PlayerGetBonusToServer::bonusNumber, &LobbyUtils::PlayerGetBonusToServer::newBonusPos> {};

template <>
struct NetCodec<LobbyUtils::PlayerHitChicken>
    : NetFields<&LobbyUtils::PlayerHitChicken::pos, &LobbyUtils::PlayerHitChicken::playerId,
                &LobbyUtils::PlayerHitChicken::bonus, &LobbyUtils::PlayerHitChicken::chickenId> {};

template <>
struct NetCodec<LobbyUtils::PlayerGetBonusToClients>
    : NetFields<&LobbyUtils::PlayerGetBonusToClients::bonusNumber, &LobbyUtils::PlayerGetBonusToClients::newBonusPos> {
};

template <>
struct NetCodec<LobbyUtils::LockGetStatusToServer>
    : NetFields<&LobbyUtils::LockGetStatusToServer::lockId, &LobbyUtils::LockGetStatusToServer::playerId> {};

template <>
struct NetCodec<LobbyUtils::LockGetStatusToClient>
    : NetFields<&LobbyUtils::LockGetStatusToClient::lockId, &LobbyUtils::LockGetStatusToClient::actionPos,
                &LobbyUtils::LockGetStatusToClient::playerId> {};

template <>
struct NetCodec<LobbyUtils::LockActionToServer>
    : NetFields<&LobbyUtils::LockActionToServer::lockId, &LobbyUtils::LockActionToServer::actionPos,
                &LobbyUtils::LockActionToServer::playerId> {};

template <>
struct NetCodec<LobbyUtils::LockActionToClient>
    : NetFields<&LobbyUtils::LockActionToClient::lockId, &LobbyUtils::LockActionToClient::actionPos,
                &LobbyUtils::LockActionToClient::excludePlayerId> {};

template <>
struct NetCodec<LobbyUtils::DoorGetStatusToServer>
    : NetFields<&LobbyUtils::DoorGetStatusToServer::doorId, &LobbyUtils::DoorGetStatusToServer::playerId> {};

template <>
struct NetCodec<LobbyUtils::DoorGetStatusToClient>
    : NetFields<&LobbyUtils::DoorGetStatusToClient::doorId, &LobbyUtils::DoorGetStatusToClient::playerId,
                &LobbyUtils::DoorGetStatusToClient::isOpened> {};

template <>
struct NetCodec<LobbyUtils::ChickenPosToClient>
    : NetFields<&LobbyUtils::ChickenPosToClient::id, &LobbyUtils::ChickenPosToClient::x,
                &LobbyUtils::ChickenPosToClient::y, &LobbyUtils::ChickenPosToClient::z,
                &LobbyUtils::ChickenPosToClient::a> {};

template <>
struct NetCodec<LobbyUtils::BallPosToClient>
    : NetFields<&LobbyUtils::BallPosToClient::x, &LobbyUtils::BallPosToClient::y, &LobbyUtils::BallPosToClient::z> {};

template <>
struct NetCodec<LobbyUtils::ServerStopping>
    : NetFields<&LobbyUtils::ServerStopping::messageEN, &LobbyUtils::ServerStopping::messageRU> {};

template <>
struct NetCodec<LobbyUtils::SetRoomTime> : NetFields<&LobbyUtils::SetRoomTime::roomTime> {};

template <>
struct NetCodec<LobbyUtils::NetImpulse> : NetFields<&LobbyUtils::NetImpulse::impulse> {};

template <>
struct NetCodec<LobbyUtils::NetForce> : NetFields<&LobbyUtils::NetForce::force> {};

template <>
struct NetCodec<LobbyUtils::CreatePlayer>
    : NetFields<&LobbyUtils::CreatePlayer::id, &LobbyUtils::CreatePlayer::password, &LobbyUtils::CreatePlayer::pos,
                &LobbyUtils::CreatePlayer::template_name, &LobbyUtils::CreatePlayer::upgrades,
                &LobbyUtils::CreatePlayer::nick, &LobbyUtils::CreatePlayer::wheels_name,
                &LobbyUtils::CreatePlayer::led_controlller_mode, &LobbyUtils::CreatePlayer::paint_body_setup,
                &LobbyUtils::CreatePlayer::paint_chrome_setup, &LobbyUtils::CreatePlayer::paint_rims_setup,
                &LobbyUtils::CreatePlayer::paint_windows_setup, &LobbyUtils::CreatePlayer::paint_shade_setup,
                &LobbyUtils::CreatePlayer::paint_shade2_setup, &LobbyUtils::CreatePlayer::paint_neon_setup,
                &LobbyUtils::CreatePlayer::paint_ao_setup, &LobbyUtils::CreatePlayer::paint_racer_setup,
                &LobbyUtils::CreatePlayer::manIndex> {};

template <>
struct NetCodec<LobbyUtils::SwitchManMessage>
    : NetFields<&LobbyUtils::SwitchManMessage::id, &LobbyUtils::SwitchManMessage::pos,
                &LobbyUtils::SwitchManMessage::modelIndex, &LobbyUtils::SwitchManMessage::show> {};

template <>
struct NetCodec<LobbyUtils::MarvekMessageToServer>
    : NetFields<&LobbyUtils::MarvekMessageToServer::messsageKind, &LobbyUtils::MarvekMessageToServer::ClientId,
                &LobbyUtils::MarvekMessageToServer::value> {};

template <>
struct NetCodec<LobbyUtils::MarvekMessageToClient>
    : NetFields<&LobbyUtils::MarvekMessageToClient::messsageKind, &LobbyUtils::MarvekMessageToClient::ClientId,
                &LobbyUtils::MarvekMessageToClient::value> {};

static_assert([]<class... Messages>(std::tuple<Messages...>*) { return NetIdsDistinct<Messages...>(); }(
                  static_cast<LobbyMessages*>(nullptr)),
              "two messages of the rooms share an id");

}  // namespace marvek
