#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "bot_crowd.h"
#include "bot_service.h"
#include "engine/core/headless_program.h"
#include "engine/core/log.h"
#include "online/messages/game_data.h"

namespace {

using namespace marvek;
using namespace marvek::bot;

struct Options {
    std::string room;
    std::string service;
    int count = 1;
    int rooms = 1;
    std::string accountsFile;
    double seconds = 10;
    bool hostile = false;
    std::uint64_t seed = 1;
    float speed = 15;
    double settle = 0;
    std::string map;
    std::string dataFolder;
};

/// New accounts, or those that an earlier run kept in `file`: "ID NAME PASSWORD" a line.
std::vector<BotAccount> Accounts(BotService& service, int count, const std::string& file) {
    std::vector<BotAccount> accounts;
    if (!file.empty()) {
        std::ifstream kept(file);
        BotAccount account;
        while (static_cast<int>(accounts.size()) < count && kept >> account.id >> account.name >> account.password)
            accounts.push_back(account);
    }
    if (static_cast<int>(accounts.size()) == count) return accounts;
    const std::vector<BotAccount> made = service.MakeAccounts(count - static_cast<int>(accounts.size()));
    accounts.insert(accounts.end(), made.begin(), made.end());
    if (!file.empty()) {
        std::ofstream keep(file);
        for (const BotAccount& account : accounts)
            keep << account.id << ' ' << account.name << ' ' << account.password << '\n';
    }
    return accounts;
}

int Run(const Options& options) {
    const std::optional<HostPort> room = SplitHostPort(options.room);
    if (!room || room->port == 0) throw std::invalid_argument("the room is ADDRESS:PORT");
    const auto& [address, port] = *room;

    // The game's own data: its signing, its version, the car list and the map's places.
    const GameData data(options.dataFolder);
    BotService service(data.Service(options.service));

    std::string map = options.map;
    if (map.empty()) {
        const std::optional<int> listed = service.RoomMap(address, port);
        if (!listed || *listed < 0 || *listed >= static_cast<int>(std::size(kOnlineMaps)))
            throw std::runtime_error(fmt::format("the account service lists no room on port {}", port));
        map = kOnlineMaps[*listed];
    }
    const std::string factsFile = fmt::format("Rooms/{}.json", map);
    CrowdSettings settings{.address = address,
                           .port = port,
                           .rooms = options.rooms,
                           .seconds = options.seconds,
                           .hostile = options.hostile,
                           .seed = options.seed,
                           .speed = options.speed,
                           .version = data.Version(),
                           .facts = RoomFacts::Parse(data.Read(factsFile), factsFile),
                           .settle = options.settle,
                           .stop = &StopAsked()};
    for (const std::string& car : ParseRoomCars(data.Read("Garage/Cars.cars.json"), "Garage/Cars.cars.json"))
        settings.cars.push_back(car);
    if (settings.cars.empty()) throw std::runtime_error("the car list is empty");

    if (port + options.rooms - 1 > 65535) throw std::invalid_argument("the rooms' ports run past 65535");
    const std::vector<BotAccount> accounts = Accounts(service, options.count * options.rooms, options.accountsFile);
    if (accounts.empty()) throw std::runtime_error("the account service made no account");
    LogInfo("{} bots join {} rooms from {}:{}, map {}, at {} m/s", accounts.size(), options.rooms, address, port, map,
            options.speed);
    const CrowdReport report = RunCrowd(settings, accounts);
    std::cout << report.ToJson() << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("Bots that play in a room of Marvek, and what they measure of it.", "marvek-bot");
    Options options;
    commandLine.add_option("--room", options.room, "The room server, ADDRESS:PORT")->required();
    commandLine.add_option("--service", options.service, "The account service that lists the room, as a URL")
        ->required();
    commandLine.add_option("--count", options.count, "Bots in each room")->check(CLI::Range(1, 1000));
    commandLine.add_option("--rooms", options.rooms, "Rooms on consecutive ports, as a room server holds them")
        ->check(CLI::Range(1, 1000));
    commandLine.add_option("--accounts", options.accountsFile,
                           "A file of the bots' accounts, kept for the next run; its passwords are the accounts' own");
    commandLine.add_option("--seconds", options.seconds, "How long they play, s")->check(CLI::Range(0.0, 1e6));
    commandLine.add_flag("--hostile", options.hostile,
                         "The first bot sends junk, huge counts, other players' ids, NaN poses and floods");
    commandLine.add_option("--seed", options.seed, "Of the bots' choices");
    commandLine.add_option("--speed", options.speed, "How fast the cars cruise, m/s; they slow down for sharp turns")
        ->check(CLI::Range(0.5f, 80.0f));
    commandLine
        .add_option("--settle", options.settle, "Judge the shown cars and the bots' frames only after this warm-up, s")
        ->check(CLI::Range(0.0, 1e6));
    commandLine.add_option("--map", options.map, "The room's map; by default as the account service lists the room");
    commandLine.add_option("--data-dir", options.dataFolder, "The game's data; by default the data beside the program");
    CLI11_PARSE(commandLine, argc, argv);

    // SIGTERM or SIGINT end the run early, with its report.
    CatchStopSignals();
    try {
        return Run(options);
    } catch (const std::exception& error) {
        LogError("marvek-bot: {}", error.what());
        return 1;
    }
}
