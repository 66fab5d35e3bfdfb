// One peer says anything to a room: bytes in, as messages of any id, before and after it has a player. The room must
// neither crash nor stop serving; what it does with the junk is its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/net/client.h"
#include "online/room/room.h"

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

/// Vouches for every account at once.
class OpenAccounts final : public RoomAccounts {
public:
    void CheckPlayer(int, const std::string&, const std::string&, std::function<void(bool)> done) override {
        done(true);
    }
    void ReportPlayers(int) override {}
    void AddRoom(std::uint16_t) override {}
    void RemoveRoom() override {}
};

struct Bench {
    Bench() {
        SetLogLevel(LogLevel::Error);
        if (!room.Start("127.0.0.1", 0, now)) __builtin_trap();
    }

    OpenAccounts accounts;
    Room room{RoomSettings{.name = "Fuzz", .maxPlayers = 4, .net = {.version = kVersion}},
              RoomFacts::Parse(kFacts, "facts"),
              {"Uaz"},
              accounts};
    double now = 0;
    int nextId = 1;
};

void Run(Bench& bench, int polls) {
    for (int poll = 0; poll < polls; ++poll) {
        bench.now += 0.03;
        bench.room.Update(bench.now);
    }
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
    // The first byte says whether the peer takes a player first, and where its car appears.
    if (data[0] & 1) {
        const LobbyUtils::CreatePlayer player{.id = bench.nextId++,
                                              .password = "pw",
                                              .pos = Vec3(static_cast<float>(data[0] >> 4), 0, 0),
                                              .template_name = "Uaz",
                                              .nick = "fuzz"};
        peer.Send(LobbyUtils::CreatePlayer::kNetId, EncodeFields(player));
    }
    // Then messages: a 2-byte id, a 1-byte length and that many bytes, as far as the input goes.
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (rest.size() >= 3) {
        const auto id =
            static_cast<std::uint16_t>(static_cast<std::uint8_t>(rest[0]) | static_cast<std::uint8_t>(rest[1]) << 8);
        const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(rest[2]), rest.size() - 3);
        if (id > kNetLastControlId) peer.Send(id, rest.substr(3, length));
        rest.remove_prefix(3 + length);
        Run(bench, 1);
    }
    Run(bench, 3);
    peer.Stop();
    Run(bench, 2);
    if (!bench.room.Players().empty() || !bench.room.Running()) __builtin_trap();
    return 0;
}
