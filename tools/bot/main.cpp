#include <csignal>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "bot_crowd.h"
#include "bot_service.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/numbers.h"

namespace {

using namespace marvek;
using namespace marvek::bot;

volatile std::sig_atomic_t stopping = 0;

extern "C" void AskToStop(int) {
    stopping = 1;
}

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

std::string ReadData(const std::filesystem::path& folder, const std::string& file) {
    const std::filesystem::path path = folder / file;
    const std::optional<std::string> text = ReadBoundedFile(path, 16 << 20);
    if (!text) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    return *text;
}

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
    const std::size_t colon = options.room.rfind(':');
    const std::optional<int> port =
        colon == std::string::npos ? std::nullopt : ParseInt(options.room.substr(colon + 1));
    if (!port || *port <= 0 || *port > 65535) throw std::invalid_argument("the room is ADDRESS:PORT");
    std::string address = options.room.substr(0, colon);
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);

    // The game's own data: its signing, its version, the car list and the map's places.
    const std::filesystem::path data =
        options.dataFolder.empty() ? ProgramFolder() / "data" : std::filesystem::path(options.dataFolder);
    const Json configuration = Json::Parse(ReadData(data, "config.json"), "config.json");
    const Json& signing = configuration.At("service");
    BotService service({.url = options.service,
                        .signingPrefix = signing.At("signingPrefix").AsString(),
                        .signingKey = signing.At("signingKey").AsString()});
    const std::optional<float> version = ParseFloat(configuration.At("version").AsString());
    if (!version) configuration.At("version").Fail("the game's version is no number");

    std::string map = options.map;
    if (map.empty()) {
        const std::optional<int> listed = service.RoomMap(address, *port);
        if (!listed || *listed < 0 || *listed >= static_cast<int>(std::size(kOnlineMaps)))
            throw std::runtime_error(fmt::format("the account service lists no room on port {}", *port));
        map = kOnlineMaps[*listed];
    }
    const std::string factsFile = fmt::format("Rooms/{}.json", map);
    CrowdSettings settings{.address = address,
                           .port = static_cast<std::uint16_t>(*port),
                           .rooms = options.rooms,
                           .seconds = options.seconds,
                           .hostile = options.hostile,
                           .seed = options.seed,
                           .speed = options.speed,
                           .version = RoundToInt(*version * 100),
                           .facts = RoomFacts::Parse(ReadData(data, factsFile), factsFile),
                           .settle = options.settle,
                           .stop = &stopping};
    for (const std::string& car : ParseRoomCars(ReadData(data, "Garage/Cars.cars.json"), "Garage/Cars.cars.json"))
        settings.cars.push_back(car);
    if (settings.cars.empty()) throw std::runtime_error("the car list is empty");

    if (*port + options.rooms - 1 > 65535) throw std::invalid_argument("the rooms' ports run past 65535");
    const std::vector<BotAccount> accounts = Accounts(service, options.count * options.rooms, options.accountsFile);
    if (accounts.empty()) throw std::runtime_error("the account service made no account");
    LogInfo("{} bots join {} rooms from {}:{}, map {}, at {} m/s", accounts.size(), options.rooms, address, *port, map,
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
    std::signal(SIGTERM, AskToStop);
    std::signal(SIGINT, AskToStop);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        while (!options.service.empty() && options.service.back() == '/') options.service.pop_back();
        return Run(options);
    } catch (const std::exception& error) {
        LogError("marvek-bot: {}", error.what());
        return 1;
    }
}
