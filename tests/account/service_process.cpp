#include "service_process.h"

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/files.h"

namespace marvek::account {
namespace {

constexpr auto kStartTime = std::chrono::seconds(20);
constexpr auto kStopTime = std::chrono::seconds(20);
constexpr std::string_view kListening = "listening on ";

std::filesystem::path Program() {
    return ProgramFolder() / "marvek-service";
}

std::vector<std::string> Arguments(const std::filesystem::path& dataFolder, const std::string& database) {
    std::vector<std::string> arguments{Program().string(), "--data-dir", dataFolder.string()};
    if (!database.empty()) arguments.insert(arguments.end(), {"--database", database});
    return arguments;
}

}  // namespace

pid_t SpawnProgram(const std::vector<std::string>& arguments, int output, const std::filesystem::path& log) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid > 0) return pid;
    dup2(output, STDOUT_FILENO);
    const int errors = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (errors >= 0) dup2(errors, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

std::string ReadOutputLine(int descriptor, std::chrono::milliseconds time) {
    std::string line;
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        pollfd waiting{descriptor, POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0) continue;
        char byte = 0;
        if (read(descriptor, &byte, 1) != 1) break;
        if (byte == '\n') return line;
        line += byte;
    }
    return line;
}

int WaitForExit(pid_t pid, std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

ServiceProcess::ServiceProcess(const std::filesystem::path& dataFolder, const std::string& database,
                               std::vector<std::string> extra)
    : log_(dataFolder.parent_path() / fmt::format("{}.log", dataFolder.filename().string())) {
    std::vector<std::string> arguments = Arguments(dataFolder, database);
    if (extra.empty()) extra = {"--listen", "127.0.0.1:0"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    int pipe[2];
    if (::pipe(pipe) != 0) throw std::runtime_error("cannot make a pipe");
    pid_ = SpawnProgram(arguments, pipe[1], log_);
    close(pipe[1]);
    const std::string line = ReadOutputLine(pipe[0], kStartTime);
    close(pipe[0]);
    if (!line.starts_with(kListening)) {
        Stop();
        throw std::runtime_error(fmt::format("the service did not start: \"{}\"; its log: {}", line,
                                             ReadBoundedFile(log_, 1 << 20).value_or("")));
    }
    url_ = line.substr(kListening.size());
}

ServiceProcess::~ServiceProcess() {
    Stop();
}

std::string ServiceProcess::Host() const {
    const std::string rest = url_.substr(url_.find("://") + 3);
    return rest.substr(0, rest.rfind(':'));
}

int ServiceProcess::Port() const {
    return std::stoi(url_.substr(url_.rfind(':') + 1));
}

int ServiceProcess::Stop() {
    if (pid_ < 0) return 0;
    kill(pid_, SIGTERM);
    const int status = WaitForExit(pid_, kStopTime);
    pid_ = -1;
    return status;
}

int ServiceProcess::Wait() {
    if (pid_ < 0) return 0;
    const int status = WaitForExit(pid_, kStopTime);
    pid_ = -1;
    return status;
}

void ServiceProcess::Kill() {
    if (pid_ < 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string RunServiceCommand(const std::filesystem::path& dataFolder, const std::string& database,
                              const std::vector<std::string>& arguments) {
    std::vector<std::string> all = Arguments(dataFolder, database);
    all.insert(all.end(), arguments.begin(), arguments.end());
    int pipe[2];
    if (::pipe(pipe) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t pid = SpawnProgram(all, pipe[1], dataFolder.parent_path() / "commands.log");
    close(pipe[1]);
    const std::string line = ReadOutputLine(pipe[0], kStartTime);
    close(pipe[0]);
    if (WaitForExit(pid, kStopTime) != 0)
        throw std::runtime_error(fmt::format("marvek-service {} failed", arguments[0]));
    return line;
}

}  // namespace marvek::account
