#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace marvek::account {

/// A real marvek-service, started on a port that the system picks, stopped by SIGTERM when this goes.
class ServiceProcess {
public:
    /// Waits for its first line, "listening on URL"; throws when it ends or says nothing within a few seconds.
    ServiceProcess(const std::filesystem::path& dataFolder, const std::string& database,
                   std::vector<std::string> extra = {});
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    const std::string& Url() const { return url_; }
    std::string Host() const;
    int Port() const;
    pid_t Pid() const { return pid_; }
    const std::filesystem::path& LogFile() const { return log_; }

    /// SIGTERM, then the exit status; -1 when it had to be killed.
    int Stop();
    /// The exit status once it ends by itself, after a signal that the test sent; -1 when it had to be killed.
    int Wait();
    /// SIGKILL, as a crash would.
    void Kill();

private:
    pid_t pid_ = -1;
    std::string url_;
    std::filesystem::path log_;
};

/// Forks and runs `arguments` with standard output into `output` and standard error appended to `log`.
pid_t SpawnProgram(const std::vector<std::string>& arguments, int output, const std::filesystem::path& log);
/// One line from `descriptor`, waiting no longer than `time`.
std::string ReadOutputLine(int descriptor, std::chrono::milliseconds time);
/// The exit status once `pid` ends; -1 when it had to be killed after `time`.
int WaitForExit(pid_t pid, std::chrono::milliseconds time);

/// Runs marvek-service with a subcommand to the end; its standard output, or throws when it fails.
std::string RunServiceCommand(const std::filesystem::path& dataFolder, const std::string& database,
                              const std::vector<std::string>& arguments);

}  // namespace marvek::account
