/*
 * Runs a set of rooms in one process and keeps them listed with an account service. After the
 * options are parsed, Serve loads the game data, starts the rooms and loops: each round runs
 * posted work, then the service's answers, then the rooms' update. A stop signal ends the loop,
 * and a shorter loop without the rooms' update gives the last requests time to finish. An
 * exception on the way is logged and gives exit code 1.
 */
#include <chrono>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "engine/core/dispatcher.h"
#include "engine/core/headless_program.h"
#include "engine/core/log.h"
#include "online/messages/game_data.h"
#include "online/room/room_set.h"
#include "service_accounts.h"

namespace {

using namespace marvek;
using namespace marvek::room;

struct Options {
    std::string service;
    std::string listen;
    std::string map;
    std::string name;
    int maxPlayers = 10;
    std::string password;
    int rooms = 1;
    std::string dataFolder;
    // Empty means that the list gives the host from `listen`.
    std::string address;
    double startTime = 0;
};

/// Set by SIGTERM or SIGINT: the rooms stop in order.
const volatile std::sig_atomic_t& stopping = StopAsked();

/// How long the room waits for the account service to hear that it stops.
constexpr auto kFarewellTime = std::chrono::seconds(3);
/// Between rounds of the rooms' work: short, as it delays every message that a room passes on.
constexpr auto kRoundTime = std::chrono::milliseconds(1);
/// Between the log's lines of how quickly the rooms pass messages on, s.
constexpr double kReportTime = 10;

// What can be wrong in the options or the data throws before a room is opened. Returns 1 when the
// rooms do not start and 0 after an orderly stop.
int Serve(const Options& options) {
    const GameData data(options.dataFolder);
    const ServiceLink link = data.Service(options.service);
    const std::optional<int> mapIndex = OnlineMapIndex(options.map);
    if (!mapIndex) throw std::invalid_argument(fmt::format("\"{}\" is no online map", options.map));
    const std::string factsFile = fmt::format("Rooms/{}.json", options.map);
    const RoomFacts facts = RoomFacts::Parse(data.Read(factsFile), factsFile);
    const auto cars = ParseRoomCars(data.Read("Garage/Cars.cars.json"), "Garage/Cars.cars.json");
    const std::optional<HostPort> listen = SplitHostPort(options.listen);
    if (!listen) throw std::invalid_argument("the address to listen on is ADDRESS:PORT, the port from 0 to 65535");
    const auto& [host, port] = *listen;

    // Declared before the accounts that refer to it, and these before the rooms that use them:
    // locals go in reverse, so the rooms are destroyed first and this last.
    Http http;
    std::vector<std::unique_ptr<ServiceAccounts>> accounts;
    // Makes the room of an index together with the account link it reports through. The first
    // keeps the plain name and the others count from 2: "Night" gives "Night", "Night 2", "Night
    // 3".
    const auto make = [&](int index) {
        ListedRoom listed{.address = options.address.empty() ? host : options.address,
                          .name = index == 0 ? options.name : fmt::format("{} {}", options.name, index + 1),
                          .maxPlayers = options.maxPlayers,
                          .map = *mapIndex,
                          .password = options.password,
                          .version = data.Version()};
        // Filled before `listed` is moved away below, as it copies the name and the version from
        // it.
        RoomSettings settings{.name = listed.name,
                              .maxPlayers = options.maxPlayers,
                              .startTime = options.startTime,
                              .net = {.version = listed.version},
                              .seed = static_cast<std::uint64_t>(index) + 1};
        // An index asked for again drops its old entry and those after it, so that entry i stays
        // with room i. With three entries, index 0 clears them all before the new one is added.
        if (static_cast<int>(accounts.size()) > index) accounts.resize(index);
        accounts.push_back(std::make_unique<ServiceAccounts>(http, link, std::move(listed)));
        return std::make_unique<Room>(std::move(settings), facts, cars, *accounts.back());
    };

    const auto begin = std::chrono::steady_clock::now();
    const auto now = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
    RoomSet rooms;
    if (!rooms.Start(host, port, options.rooms, make, now())) return 1;
    // Each room is asked for its port, as with port 0 the number in the options is not the one in
    // use.
    for (const auto& room : rooms.Rooms()) std::cout << "listening on " << JoinHostPort(host, room->Port()) << '\n';
    // Flushed now, so that a program reading through a pipe learns the ports while the rooms run.
    std::cout << std::flush;

    double nextReport = now() + kReportTime;
    while (!stopping) {
        Dispatcher::RunPosted();
        // Before the rooms' update, so that a player check answered by now is delivered ahead of
        // this round's work.
        for (const auto& account : accounts) account->Update(now());
        rooms.Update(now());
        if (now() >= nextReport) {
            // Steps from the planned time and not from now, so that a late round does not push the
            // later reports back.
            nextReport += kReportTime;
            const NetThread::RelayDelays delays = rooms.TakeRelayDelays();
            if (delays.count > 0) {
                LogInfo(
                    "passed on {} messages in {:.0f} s, each in {:.1f} ms at the median, {:.1f} ms at the 99th "
                    "percentile, {:.1f} ms at most",
                    delays.count, kReportTime, delays.p50, delays.p99, delays.max);
            }
        }
        std::this_thread::sleep_for(kRoundTime);
    }
    LogInfo("Stopping: the players are told, and the rooms leave the list");
    rooms.Stop();
    const auto end = std::chrono::steady_clock::now() + kFarewellTime;
    // Update has to go on here, as it takes the finished calls out and so lets Waiting turn false.
    // A service that does not answer delays the exit by about three seconds at most.
    while (std::ranges::any_of(accounts, [](const auto& account) { return account->Waiting(); }) &&
           std::chrono::steady_clock::now() < end) {
        Dispatcher::RunPosted();
        for (const auto& account : accounts) account->Update(now());
        std::this_thread::sleep_for(kRoundTime);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("A room server of Marvek: rooms where players drive together.", "marvek-room");
    Options options;
    commandLine.add_option("--service", options.service, "The account service that lists the rooms, as a URL")
        ->required();
    commandLine.add_option("--listen", options.listen, "ADDRESS:PORT to serve on; port 0 lets the system choose")
        ->required();
    commandLine.add_option("--map", options.map, "The online map of the rooms")->required();
    commandLine.add_option("--name", options.name, "The room's name in the list")->required();
    commandLine.add_option("--max", options.maxPlayers, "Players in a room at most")->check(CLI::Range(1, 255));
    commandLine.add_option("--password", options.password, "The rooms' password, which the list shows to games");
    commandLine.add_option("--rooms", options.rooms, "Rooms on consecutive ports")->check(CLI::Range(1, 1000));
    commandLine.add_option("--data-dir", options.dataFolder, "The game's data; by default the data beside the program");
    commandLine.add_option("--address", options.address,
                           "The address that players connect to, as the list gives it; by default the one listened on");
    commandLine.add_option("--start-time", options.startTime, "The room clock when the rooms open, s")
        ->check(CLI::Range(0.0, 1e9));
    CLI11_PARSE(commandLine, argc, argv);

    // Comes before Serve, so that a signal during the start is kept and ends the loop at its first
    // test.
    CatchStopSignals();
    try {
        return Serve(options);
    } catch (const std::exception& error) {
        LogError("marvek-room: {}", error.what());
        return 1;
    }
}
