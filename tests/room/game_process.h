#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace marvek {

/// A real game, the build's playtest (in step with the wall clock unless told otherwise), running a script against an
/// account service; killed when this goes, should it still run.
class GameProcess {
public:
    struct Options {
        /// The account service's address.
        std::string service;
        /// The player's folder; the playtest's own temporary one when empty.
        std::filesystem::path playerFolder;
        std::string size = "1280x720";
        /// In step with the wall clock, as a game that meets others must be; a game that plays alone runs as fast as
        /// it can, and gives a reply of a service as many frames as the machine runs meanwhile.
        bool realtime = true;
        /// Further options before the script.
        std::vector<std::string> extra;
    };

    /// Starts it at once; its errors go to `log`, what it prints to `log` with ".out" added.
    GameProcess(const std::filesystem::path& log, const std::filesystem::path& script, Options options);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// The exit status once the script ends, 0 when it all held; -1 when it had to be killed after `time`.
    int Wait(std::chrono::milliseconds time);
    /// SIGKILL, and the status as Wait gives it.
    int Kill();
    /// Whether it still runs; once it has ended, Wait gives its status at once.
    bool Running();
    pid_t Pid() const { return pid_; }

    const std::filesystem::path& LogFile() const { return log_; }
    /// What it said so far: the failed line and faults.
    std::string Log() const;
    /// One line of JSON for each `print`, in order.
    std::vector<std::string> Printed() const;

private:
    pid_t pid_ = -1;
    int status_ = 0;
    std::filesystem::path log_;
    std::filesystem::path output_;
};

/// Where the games of a test keep their scripts, logs and pictures: the folder that MARVEK_TEST_GAMES names, for a look
/// afterwards, or else `otherwise`, which goes with the test.
std::filesystem::path GamesFolder(const std::filesystem::path& otherwise);

}  // namespace marvek
