/*
 * Runs the playtest program as a child process and keeps its exit status. The constructor starts
 * it with its output and errors going to two files, which Printed and Log read back at any time.
 * Wait, Running and Kill share pid_: it turns to -1 once the child is collected, and from then on
 * status_ answers.
 */
#include "game_process.h"

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "service_process.h"

namespace marvek {

GameProcess::GameProcess(const std::filesystem::path& log, const std::filesystem::path& script, Options options)
    : log_(log), output_(log.string() + ".out") {
    std::vector<std::string> arguments{(ProgramFolder() / "playtest").string(), "--size", options.size};
    if (options.realtime) arguments.push_back("--realtime");
    if (!options.service.empty()) arguments.insert(arguments.end(), {"--service", options.service});
    if (!options.playerFolder.empty()) arguments.insert(arguments.end(), {"--data-dir", options.playerFolder.string()});
    arguments.insert(arguments.end(), options.extra.begin(), options.extra.end());
    arguments.push_back(script.string());
    // Appends to what is there, so a caller that uses a log path again must remove the old files
    // first, or Printed returns the earlier lines too.
    const int output = open(output_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (output < 0) throw std::runtime_error("cannot open " + output_.string());
    pid_ = account::SpawnProgram(arguments, output, log_);
    close(output);
}

GameProcess::~GameProcess() {
    Kill();
}

int GameProcess::Wait(std::chrono::milliseconds time) {
    if (pid_ < 0) return status_;
    status_ = account::WaitForExit(pid_, time);
    // A collected pid may be given to another process, so it must not be waited for or signalled
    // again.
    pid_ = -1;
    return status_;
}

bool GameProcess::Running() {
    if (pid_ < 0) return false;
    int status = 0;
    // With WNOHANG the call returns 0 at once while the child runs, and its pid once it has ended.
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    pid_ = -1;
    return false;
}

int GameProcess::Kill() {
    if (pid_ < 0) return status_;
    kill(pid_, SIGKILL);
    return Wait(std::chrono::seconds(5));
}

std::string GameProcess::Log() const {
    return ReadBoundedFile(log_, 1 << 22).value_or("");
}

std::vector<std::string> GameProcess::Printed() const {
    std::vector<std::string> printed;
    for (const std::string& line : Split(ReadBoundedFile(output_, 1 << 22).value_or(""), '\n'))
        if (!line.empty()) printed.push_back(line);
    return printed;
}

std::filesystem::path GamesFolder(const std::filesystem::path& otherwise) {
    const char* kept = std::getenv("MARVEK_TEST_GAMES");
    // A variable that is set but empty counts as unset.
    std::filesystem::path folder = kept && *kept ? std::filesystem::path(kept) : otherwise;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace marvek
