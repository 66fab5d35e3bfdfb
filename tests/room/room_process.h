#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace marvek {

/// A real marvek-room, started on ports that the system picks, stopped by SIGTERM when this goes.
class RoomProcess {
public:
    /// `arguments` follow the program's name. Waits for one "listening on ADDRESS:PORT" line for each of `rooms`;
    /// throws when they do not come within a few seconds.
    RoomProcess(const std::filesystem::path& log, std::vector<std::string> arguments, int rooms = 1);
    ~RoomProcess();
    RoomProcess(const RoomProcess&) = delete;
    RoomProcess& operator=(const RoomProcess&) = delete;

    /// ADDRESS:PORT as each line said it.
    const std::vector<std::string>& Listening() const { return listening_; }
    std::uint16_t Port(int room = 0) const;
    const std::filesystem::path& LogFile() const { return log_; }
    pid_t Pid() const { return pid_; }

    /// SIGTERM, then the exit status; -1 when it had to be killed.
    int Stop();

private:
    pid_t pid_ = -1;
    std::filesystem::path log_;
    std::vector<std::string> listening_;
};

/// A port that the system has just given out, and so is free.
std::uint16_t FreePort();

}  // namespace marvek
