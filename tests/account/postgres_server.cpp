/*
 * Runs a private PostgreSQL through its own command line tools. Shared creates the server and
 * keeps either it or the reason it failed; Start prepares the folder, the data and the process, in
 * that order. NewDatabase and Restart then need a started server. The folder and the port together
 * name the socket, so every later command uses the values that Start chose.
 */
#include "postgres_server.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <fmt/core.h>
#include <pwd.h>
#include <unistd.h>

namespace marvek::account {
namespace {

const std::filesystem::path kBinaries = "/usr/lib/postgresql/15/bin";
constexpr std::string_view kUser = "marvek";

// Zero is the only success; the callers do not tell a failed launch from a failed program.
int Run(const std::string& command) {
    return std::system(command.c_str());
}

std::string AsPostgres(const std::filesystem::path& program, const std::string& arguments) {
    return fmt::format("runuser -u postgres -- {} {} >/dev/null 2>&1", (kBinaries / program).string(), arguments);
}

}  // namespace

PostgresServer* PostgresServer::Shared(std::string& why) {
    static std::unique_ptr<PostgresServer> server;
    static std::string failure;
    // A failure is remembered too, so later calls return its reason at once instead of trying
    // again.
    if (!server && failure.empty()) {
        server.reset(new PostgresServer);
        if (const auto problem = server->Start()) {
            failure = *problem;
            server.reset();
        }
    }
    why = failure;
    return server.get();
}

std::optional<std::string> PostgresServer::Start() {
    if (geteuid() != 0) return "the tests start postgres as its own user, which needs root";
    passwd* user = getpwnam("postgres");
    if (!user) return "there is no postgres user";
    if (!std::filesystem::exists(kBinaries / "initdb")) return "PostgreSQL 15 is not installed";
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X's.
    char pattern[] = "/tmp/marvek-postgres-XXXXXX";
    if (!mkdtemp(pattern)) return "cannot make a folder for postgres";
    folder_ = pattern;
    if (chown(pattern, user->pw_uid, user->pw_gid) != 0) return "cannot hand the folder to postgres";
    // The socket is named by its port, so one that no other test program of this run takes.
    port_ = 20000 + static_cast<int>(getpid() % 20000);
    if (Run(AsPostgres("initdb", fmt::format("-D {} -A trust -U {}", folder_.string(), kUser))) != 0)
        return "initdb failed";
    // The empty listen_addresses turns TCP off and -k puts the socket in the folder. Process 45123
    // gets port 20000 + 5123 = 25123.
    const std::string options = fmt::format("-k {} -p {} -c listen_addresses='' -c fsync=on", folder_.string(), port_);
    if (Run(AsPostgres("pg_ctl", fmt::format("-D {} -w -o \"{}\" -l {}/server.log start", folder_.string(), options,
                                             folder_.string()))) != 0)
        return "pg_ctl could not start postgres";
    // Set only now, so that the destructor does not try to stop a server that never came up.
    running_ = true;
    return {};
}

PostgresServer::~PostgresServer() {
    if (running_) Run(AsPostgres("pg_ctl", fmt::format("-D {} -m fast -w stop", folder_.string())));
    if (!folder_.empty()) {
        // The overload with an error code, since a destructor must not throw.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

void PostgresServer::Restart() {
    // It starts again with the options that it last started with.
    if (Run(AsPostgres("pg_ctl", fmt::format("-D {} -m fast -w restart", folder_.string()))) != 0)
        throw std::runtime_error("pg_ctl could not restart postgres");
}

std::string PostgresServer::NewDatabase() {
    const std::string name = fmt::format("test{}", ++databases_);
    if (Run(AsPostgres("createdb", fmt::format("-h {} -p {} -U {} {}", folder_.string(), port_, kUser, name))) != 0)
        throw std::runtime_error("createdb failed");
    // The PostgreSQL client library takes a host that begins with a slash as a socket's folder.
    return fmt::format("host={} port={} user={} dbname={}", folder_.string(), port_, kUser, name);
}

}  // namespace marvek::account
