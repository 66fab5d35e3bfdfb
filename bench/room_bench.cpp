// Rooms of ten on one core: one marvek-room holding the rooms, alone on a core, and marvek-bot processes on the other
// cores, each filling two of the rooms with ten bots that drive, chat and take bonuses, their poses and values at
// 20 Hz as the game sends them. Reports the room server's processor time for each room, and what the bots measured:
// the delay from an owner's pose to another bot's receipt of it, and how far a shown car was from its owner's; and what
// the room server itself took, from a message's coming off the network to the write of what it passed on.

#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <thread>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <signal.h>
#include <unistd.h>

#include "account/service_process.h"
#include "cores.h"
#include "engine/core/checked.h"
#include "engine/core/digest.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "passwords.h"
#include "room_client.h"
#include "room_process.h"
#include "store.h"

namespace marvek {
namespace {

constexpr int kPlayers = 10;
constexpr int kRoomsOfOneBotProgram = 2;
constexpr auto kJoinTime = std::chrono::seconds(180);
constexpr auto kWindow = std::chrono::seconds(20);
constexpr std::string_view kPassword = "bench";

/// One account service for every size, with the accounts of one bot program, which every program takes: a room
/// tells players apart within itself alone, and the service checks each account's password once, not thousands of
/// times before the rooms fill.
struct Accounts {
    Accounts() {
        const std::filesystem::path data = folder.Path() / "service";
        {
            const auto store = account::Store::Open(data, "");
            const std::string hash = account::HashPasshash(Crypto::Md5Hex(kPassword));
            std::ofstream file(File());
            for (int bot = 0; bot < kPlayers * kRoomsOfOneBotProgram; ++bot) {
                const std::string name = fmt::format("Bench{:02}", bot);
                file << *store->AddAccount(name, hash) << ' ' << name << ' ' << kPassword << '\n';
            }
        }
        service = std::make_unique<account::ServiceProcess>(data, "");
        WriteRoomData(folder.Path() / "data");
    }

    std::filesystem::path File() const { return folder.Path() / "bots.txt"; }

    static Accounts& Shared() {
        static Accounts accounts;
        return accounts;
    }

    TemporaryFolder folder;
    std::unique_ptr<account::ServiceProcess> service;
};

struct BotProgram {
    pid_t pid = -1;
    int output = -1;
};

void RoomsOfTen(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    Accounts& accounts = Accounts::Shared();
    const std::filesystem::path data = accounts.folder.Path() / "data";
    const std::filesystem::path log = accounts.folder.Path() / fmt::format("room{}.log", rooms);
    RoomProcess room(log,
                     {"--service", accounts.service->Url(), "--listen", "127.0.0.1:0", "--map", "mrw", "--name",
                      fmt::format("Bench {}", rooms), "--rooms", std::to_string(rooms), "--max",
                      std::to_string(kPlayers), "--data-dir", data.string()},
                     rooms);
    const int core = PinToLastCore(room.Pid());

    std::vector<BotProgram> programs;
    for (int first = 0; first < rooms; first += kRoomsOfOneBotProgram) {
        const int program = first / kRoomsOfOneBotProgram;
        int pipe[2];
        if (::pipe(pipe) != 0) return state.SkipWithError("cannot make a pipe");
        const pid_t pid = account::SpawnProgram(
            {(ProgramFolder() / "marvek-bot").string(), "--room", room.Listening()[first], "--service",
             accounts.service->Url(), "--count", std::to_string(kPlayers), "--rooms",
             std::to_string(std::min(kRoomsOfOneBotProgram, rooms - first)), "--seconds", "100000", "--accounts",
             accounts.File().string(), "--seed", std::to_string(program + 1), "--data-dir", data.string()},
            pipe[1], accounts.folder.Path() / fmt::format("bots{}_{}.log", rooms, program));
        close(pipe[1]);
        programs.push_back({pid, pipe[0]});
    }
    // Every bot in, as the room's log tells.
    const auto joined = [&] {
        const std::string text = ReadBoundedFile(log, 64 << 20).value_or("");
        return Count(Split(text, std::string_view("joins with"))) - 1;
    };
    const auto deadline = std::chrono::steady_clock::now() + kJoinTime;
    while (joined() < rooms * kPlayers && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int in = joined();

    double used = 0, kernel = 0, resident = 0;
    const std::size_t logBefore = ReadBoundedFile(log, 64 << 20).value_or("").size();
    for (auto _ : state) {
        const ProcessorTime before = ProcessorSeconds(room.Pid());
        std::this_thread::sleep_for(kWindow);
        const ProcessorTime spent = ProcessorSeconds(room.Pid()) - before;
        used += spent.Total();
        kernel += spent.system;
        resident = ResidentMegabytes(room.Pid());
    }

    // What the room server itself took to pass messages on, as its log tells every 10 s.
    double serverP99 = 0, serverMax = 0;
    {
        const std::string text = ReadBoundedFile(log, 64 << 20).value_or("");
        static const std::regex line(R"(([0-9.]+) ms at the 99th percentile, ([0-9.]+) ms at most)");
        const std::string window = text.substr(std::min(logBefore, text.size()));
        for (auto found = std::sregex_iterator(window.begin(), window.end(), line); found != std::sregex_iterator();
             ++found) {
            serverP99 = std::max(serverP99, std::stod((*found)[1]));
            serverMax = std::max(serverMax, std::stod((*found)[2]));
        }
    }

    // The bots report as they stop.
    int dropped = 0, jumps = 0;
    double relay = 0, error = 0, worst = 0, down = 0, up = 0;
    for (const BotProgram& program : programs) kill(program.pid, SIGTERM);
    for (const BotProgram& program : programs) {
        const std::string line = account::ReadOutputLine(program.output, std::chrono::seconds(60));
        close(program.output);
        account::WaitForExit(program.pid, std::chrono::seconds(30));
        const std::optional<Json> report = Json::TryParse(line, 1 << 20);
        if (!report) {
            ++dropped;
            continue;
        }
        dropped += report->At("dropped").AsInt();
        jumps += report->At("jumps").AsInt();
        relay = std::max(relay, report->At("relay_ms_p99").AsDouble());
        error = std::max(error, report->At("pose_error_m_p99").AsDouble());
        worst = std::max(worst, report->At("pose_error_m_max").AsDouble());
        down += report->At("down_bytes_per_s").AsDouble() / Count(programs);
        up += report->At("up_bytes_per_s").AsDouble() / Count(programs);
    }
    const double seconds = std::chrono::duration<double>(kWindow).count() * state.iterations();
    state.counters["cpu_per_room_pct"] = 100 * used / seconds / rooms;
    state.counters["cpu_pct"] = 100 * used / seconds;
    state.counters["kernel_pct"] = used > 0 ? 100 * kernel / used : 0;
    state.counters["relay_ms_p99"] = relay;
    state.counters["server_relay_ms_p99"] = serverP99;
    state.counters["server_relay_ms_max"] = serverMax;
    state.counters["pose_error_m_p99"] = error;
    state.counters["pose_error_m_max"] = worst;
    state.counters["jumps"] = jumps;
    state.counters["joined"] = in;
    state.counters["dropped"] = dropped;
    state.counters["down_B_per_s"] = down;
    state.counters["up_B_per_s"] = up;
    state.counters["room_resident_mb"] = resident;
    state.SetLabel(fmt::format("{} rooms of {} on core {}: relay p99 {} 5 ms", rooms, kPlayers, core,
                               relay < 5 ? "under" : "over"));
}

BENCHMARK(RoomsOfTen)
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->Arg(25)
    ->Arg(50)
    ->Arg(75)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace marvek
