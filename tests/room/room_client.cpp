/*
 * Gives the room tests a bare client and the data that a room and its players need. The client's
 * callbacks only set flags or append to one list of raw messages, which tests decode later by
 * type. `PollUntil` drives the waiting by polling, checking and sleeping in turn. The record, the
 * map's facts and the written folder must agree on car names, map name and version, since the
 * tests play one against the other.
 */
#include "room_client.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/files.h"
#include "engine/core/json.h"

namespace marvek {

// The condition is checked before the clock, so a last poll that fulfils it counts even when the
// time has just run out.
bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        poll();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

RoomClient::RoomClient(std::int32_t version) : client_(NetSettings{.version = version}) {
    client_.OnConnected([this](NetConnectionId) { up_ = true; });
    client_.OnLost([this](NetConnectionId, const std::string&) { lost_ = true; });
    // The tuple is unpacked just for its types: the fold registers one handler for each lobby
    // message. The payload arrives as a view, so it is copied into a string for `Heard` to decode
    // later.
    std::apply(
        [this]<class... Messages>(const Messages&...) {
            (client_.On(Messages::kNetId,
                        [this](NetConnectionId, std::string_view payload) {
                            heard_.emplace_back(Messages::kNetId, std::string(payload));
                        }),
             ...);
        },
        LobbyMessages{});
}

void RoomClient::Connect(std::uint16_t port, const std::string& address) {
    client_.Connect(address, port);
}

LobbyUtils::CreatePlayer PlayerRecord(int id, const std::string& nick, const std::string& password,
                                      const std::string& car, Vec3 position) {
    return {.id = id,
            .password = password,
            .pos = position,
            .template_name = car,
            .upgrades = ",1,4",
            .nick = nick,
            .wheels_name = "Wheels/Drift",
            .led_controlller_mode = 2,
            .paint_body_setup = R"({"color":"#ff0000"})",
            .paint_chrome_setup = "",
            .paint_rims_setup = "",
            .paint_windows_setup = "",
            .paint_shade_setup = R"({"color":"#00ff00"})",
            .paint_shade2_setup = "",
            .paint_neon_setup = "",
            .paint_ao_setup = "ao",
            .paint_racer_setup = "",
            .manIndex = 3};
}

// Lock 77 drives door 2393, so the two ids must match. Tests place cars by these numbers: a car at
// (100, 0, 0) stands on chicken 3, and one at z 48.5 is 1.5 short of the ball's centre along z.
const std::string kTestRoomFacts = R"({
  "map": "mrw",
  "start": [[0, 0, 0], [4, 0, 0]],
  "places": [[10, 0, 10], [20, 0, 10], [30, 0, 10], [40, 0, 10]],
  "bonuses": [0, 1, 2],
  "doors": [{"id": 2393, "opened": false, "opening_time": 1.2, "closing_time": 1.0}],
  "locks": [{"id": 77, "doors": [2393], "program": ["Open", "endAction", "Close", "endAction", "cmdBack4pos"]}],
  "ball": {"position": [0, 0.5, 50], "radius": 1.1},
  "chickens": [{"id": 0, "position": [-100, 0, 0]}, {"id": 3, "position": [100, 0, 0]}]
})";

void WriteRoomData(const std::filesystem::path& folder, const std::string& facts) {
    // The folders come first, as an `ofstream` does not make them.
    std::filesystem::create_directories(folder / "Rooms");
    std::filesystem::create_directories(folder / "Garage");
    // Signed as the account service beside the programs expects.
    const Json service =
        Json::Parse(ReadBoundedFile(ProgramFolder() / "service.json", 1 << 20).value_or("{}"), "service.json");
    Json configuration = Json::Object();
    // Must stay in step with `kTestRoomVersion`: "1.00" here is 100 for a client.
    configuration["version"] = "1.00";
    configuration["service"]["signingPrefix"] = service.At("signingPrefix").AsString();
    configuration["service"]["signingKey"] = service.At("signingKey").AsString();
    std::ofstream(folder / "config.json") << configuration.Dump();
    std::ofstream(folder / "Garage" / "Cars.cars.json") << R"([{"name": "Uaz"}, {"name": "Vesta"}])";
    std::ofstream(folder / "Rooms" / "mrw.json") << facts;
}

}  // namespace marvek
