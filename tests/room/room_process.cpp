/*
 * Runs the room server as a child process and learns its addresses from the lines it prints on a
 * pipe. The constructor returns once each room has printed its line, `Port` reads from those
 * lines, and `Stop` ends the child, at the latest from the destructor.
 */
#include "room_process.h"

#include <csignal>
#include <stdexcept>

#include <fmt/core.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/net/server.h"
#include "service_process.h"

namespace marvek {
namespace {

constexpr auto kStartTime = std::chrono::seconds(20);
constexpr auto kStopTime = std::chrono::seconds(20);
constexpr std::string_view kListening = "listening on ";

}  // namespace

RoomProcess::RoomProcess(const std::filesystem::path& log, std::vector<std::string> arguments, int rooms) : log_(log) {
    arguments.insert(arguments.begin(), (ProgramFolder() / "marvek-room").string());
    int pipe[2];
    if (::pipe(pipe) != 0) throw std::runtime_error("cannot make a pipe");
    pid_ = account::SpawnProgram(arguments, pipe[1], log_);
    // With this copy of the write end open, a child that exits would never bring the pipe to its
    // end.
    close(pipe[1]);
    for (int room = 0; room < rooms; ++room) {
        const std::string line = account::ReadOutputLine(pipe[0], kStartTime);
        if (!line.starts_with(kListening)) {
            close(pipe[0]);
            // A constructor that throws gets no destructor call, so the child is ended here.
            Stop();
            throw std::runtime_error(fmt::format("the room server did not start: \"{}\"; its log: {}", line,
                                                 ReadBoundedFile(log_, 1 << 20).value_or("")));
        }
        listening_.push_back(line.substr(kListening.size()));
    }
    close(pipe[0]);
}

RoomProcess::~RoomProcess() {
    Stop();
}

std::uint16_t RoomProcess::Port(int room) const {
    const std::string& address = listening_.at(room);
    return static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
}

int RoomProcess::Stop() {
    // A second `Stop` ends here; `kill` with -1 would signal other processes.
    if (pid_ < 0) return 0;
    kill(pid_, SIGTERM);
    const int status = account::WaitForExit(pid_, kStopTime);
    pid_ = -1;
    return status;
}

std::uint16_t FreePort() {
    NetServer probe;
    if (!probe.Start("127.0.0.1", 0)) throw std::runtime_error("no free port");
    return probe.Port();
}

}  // namespace marvek
