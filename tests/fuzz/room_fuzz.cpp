// One peer says anything to a room: bytes in, as messages of any id, before and after it has a player, the envelopes
// of the room's objects among them, about its own car or a resident player's. The room must neither crash nor stop
// serving the resident; what it does with the junk is its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/net/client.h"
#include "engine/net/object_server.h"
#include "engine/net/wire.h"
#include "online/room/room.h"
#include "room/open_accounts.h"

namespace marvek {
namespace {

constexpr std::int32_t kVersion = 100;

constexpr std::string_view kFacts = R"({
  "map": "mrw",
  "start": [[0, 0, 0]],
  "places": [[10, 0, 10], [20, 0, 10], [30, 0, 10], [40, 0, 10]],
  "bonuses": [0, 1, 2],
  "doors": [{"id": 5, "opened": false}],
  "locks": [{"id": 7, "doors": [5], "program": ["Open", "endAction", "Close", "endAction", "cmdBack4pos"]},
            {"id": 8, "doors": [5], "program": ["Unlock", "cmdBack2pos", "Lock", "cmdStop"]}],
  "ball": {"position": [0, 0.5, 5], "radius": 1.1},
  "chickens": [{"id": 0, "position": [2, 0, 0]}, {"id": 6, "position": [0, 0, 2]}]
})";

constexpr int kResident = 1000;

struct Bench {
    Bench() {
        SetLogLevel(LogLevel::Error);
        if (!room.Start("127.0.0.1", 0, now)) __builtin_trap();
        resident.ConnectLocal(room.Server());
        resident.MarkReady();
        const LobbyUtils::CreatePlayer player{
            .id = kResident, .password = "pw", .pos = Vec3(0), .template_name = "Uaz", .nick = "resident"};
        resident.Send(LobbyUtils::CreatePlayer::kNetId, EncodeFields(player));
        for (int poll = 0; poll < 3; ++poll) room.Update(now += 0.03);
        if (!room.Players().contains(kResident)) __builtin_trap();
    }

    OpenRoomAccounts accounts;
    Room room{RoomSettings{.name = "Fuzz", .maxPlayers = 4, .net = {.version = kVersion}},
              RoomFacts::Parse(kFacts, "facts"),
              {"Uaz"},
              accounts};
    NetClient resident{NetSettings{.version = kVersion}};
    double now = 0;
    int nextId = 1;
};

void Run(Bench& bench, int polls) {
    for (int poll = 0; poll < polls; ++poll) {
        bench.now += 0.03;
        bench.room.Update(bench.now);
        bench.resident.Poll();
    }
}

/// The car of the peer's own, once it has one; else the resident's.
NetObjectId PeersCar(Bench& bench) {
    const std::vector<NetObjectId> objects = bench.room.Objects().Objects();
    return objects.empty() ? 0 : objects.back();
}

}  // namespace
}  // namespace marvek

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marvek;
    static Bench bench;
    if (size == 0) return 0;
    NetClient peer(NetSettings{.version = kVersion});
    peer.ConnectLocal(bench.room.Server());
    Run(bench, 1);
    // The first byte says whether the peer takes a player first, whether it is ready for the room's objects, and where
    // its car appears.
    if (data[0] & 2) peer.MarkReady();
    if (data[0] & 1) {
        const LobbyUtils::CreatePlayer player{.id = bench.nextId++,
                                              .password = "pw",
                                              .pos = Vec3(static_cast<float>(data[0] >> 4), 0, 0),
                                              .template_name = "Uaz",
                                              .nick = "fuzz"};
        peer.Send(LobbyUtils::CreatePlayer::kNetId, EncodeFields(player));
    }
    Run(bench, 1);
    // Then messages: a 2-byte id, a 1-byte length and that many bytes, as far as the input goes. An object's
    // envelope whose first byte is 0xFF names the newest car there, the peer's own when it has one, since the ids
    // of the cars that come and go cannot be guessed.
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (rest.size() >= 3) {
        const auto id =
            static_cast<std::uint16_t>(static_cast<std::uint8_t>(rest[0]) | static_cast<std::uint8_t>(rest[1]) << 8);
        const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(rest[2]), rest.size() - 3);
        std::string payload(rest.substr(3, length));
        if (id >= net_object::kSpawn && id <= net_object::kLastId && !payload.empty() &&
            static_cast<std::uint8_t>(payload[0]) == 0xFF) {
            std::string car;
            NetWriter(car).WriteVarUInt(PeersCar(bench));
            payload.replace(0, 1, car);
        }
        if (id > kNetLastControlId) peer.Send(id, payload);
        rest.remove_prefix(3 + length);
        Run(bench, 1);
    }
    Run(bench, 3);
    peer.Stop();
    Run(bench, 2);
    if (!bench.room.Running() || !bench.resident.Connected()) __builtin_trap();
    if (bench.room.Players().size() != 1 || !bench.room.Players().contains(kResident)) __builtin_trap();
    // The peer's car has gone with it; the resident's stays.
    if (bench.room.Objects().Objects().size() != 1) __builtin_trap();
    return 0;
}
