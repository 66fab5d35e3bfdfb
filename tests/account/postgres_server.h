#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace marvek::account {

/// A PostgreSQL server of the test's own, without any network: it listens on a socket in its folder alone. Postgres
/// refuses to run as root, so it runs as the system's postgres user.
class PostgresServer {
public:
    /// The one server of this test program, started at the first call; empty, with the reason in `why`, where
    /// postgres cannot be started here.
    static PostgresServer* Shared(std::string& why);
    ~PostgresServer();

    /// A new empty database and the connection string that reaches it.
    std::string NewDatabase();

    /// Stops and starts it again on the same data and socket, as an operator's restart does: every connection ends.
    void Restart();

    /// Its data and its log.
    const std::filesystem::path& Folder() const { return folder_; }

private:
    PostgresServer() = default;
    std::optional<std::string> Start();

    std::filesystem::path folder_;
    int port_ = 0;
    int databases_ = 0;
    bool running_ = false;
};

}  // namespace marvek::account
