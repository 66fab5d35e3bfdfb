// The account service on one core under what 1,000 playing clients ask of it: the settings, their account, the rooms,
// the leaders, user cards and respect. Reports the requests a second it answers and their latency, on SQLite and on a
// PostgreSQL server of the benchmark's own.

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <utility>  // before Asio, which uses std::exchange without it

#include <benchmark/benchmark.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <fmt/core.h>

#include "account/postgres_server.h"
#include "account/service_process.h"
#include "cores.h"
#include "engine/core/digest.h"
#include "engine/core/files.h"
#include "passwords.h"
#include "settings.h"
#include "signing.h"
#include "store.h"

namespace marvek::account {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 1000;
constexpr int kConnections = 200;  // a game keeps one open; not all of them ask at the same moment
constexpr int kRooms = 12;
constexpr auto kRunTime = std::chrono::seconds(5);

/// Requests of each kind in a hundred, as a garage full of players sends them.
struct Share {
    int settings = 5, account = 15, rooms = 20, leaders = 20, cards = 25, respect = 15;
};

std::string Form(std::string_view path, const std::string& body) {
    return fmt::format(
        "POST {} HTTP/1.1\r\nHost: bench\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: {}\r\n\r\n{}",
        path, body.size(), body);
}

/// Every request that the clients send, written out once, so that the load costs the benchmark little.
std::string Login(const ServiceSettings& settings, int id) {
    const std::string name = fmt::format("Client{:04}", id);
    return Form("/marvek/muser.php?", fmt::format("hash={}&username={}&passhash={}", Signature(settings, name), name,
                                                  Crypto::Md5Hex("bench")));
}

std::vector<std::string> Requests(const ServiceSettings& settings) {
    const Share share;
    std::vector<std::string> requests;
    const auto times = [&](int count, auto make) {
        for (int index = 0; index < count * kClients / 100; ++index) requests.push_back(make(index % kClients + 1));
    };
    times(share.settings, [](int) { return std::string("GET /marvek/settings HTTP/1.1\r\nHost: bench\r\n\r\n"); });
    times(share.account, [&](int id) { return Login(settings, id); });
    times(share.rooms, [&](int) {
        return Form("/marvek/rooms.php?", fmt::format("hash={}&starthash=starthash", Signature(settings, "starthash")));
    });
    times(share.leaders, [&](int id) {
        return Form("/marvek/display.php?", fmt::format("hash={}&starthash=starthash&start={}",
                                                        Signature(settings, "starthash"), (id * 20) % kClients));
    });
    times(share.cards, [&](int id) {
        return Form("/marvek/userinfo.php?", fmt::format("id={}&hash={}", id, Signature(settings, std::to_string(id))));
    });
    times(share.respect, [&](int id) {
        const std::string name = fmt::format("Client{:04}", id);
        return Form("/marvek/getrespect.php?", fmt::format("username={}&hash={}", name, Signature(settings, name)));
    });
    std::shuffle(requests.begin(), requests.end(), std::mt19937(7));
    return requests;
}

void Seed(const std::filesystem::path& data, const std::string& database) {
    const auto store = Store::Open(data, database);
    // One salted hash for all: the benchmark measures requests, not a thousand Argon2id runs before them.
    const std::string hash = HashPasshash(Crypto::Md5Hex("bench"));
    for (int id = 1; id <= kClients; ++id) {
        const auto added = store->AddAccount(fmt::format("Client{:04}", id), hash);
        store->SetRespect(*added, (id * 7919) % 5000);
    }
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    for (int room = 1; room <= kRooms; ++room)
        store->AddRoom({0, "10.0.0.1", 7000 + room, fmt::format("Room {}", room), 4, 10, room % 5, "", 7}, now.count(),
                       now.count() - 30);
}

struct Load {
    std::vector<double> latencies;  ///< ms
    int failures = 0;
};

/// Each client's account once, as a player's garage reads it at the start: the service verifies a passhash with
/// Argon2id once, then remembers it, and the measured mix is that of players who are already in.
asio::awaitable<void> LogIn(asio::ip::tcp::endpoint address, const std::vector<std::string>& logins, int first) {
    asio::ip::tcp::socket socket(co_await asio::this_coro::executor);
    co_await socket.async_connect(address, asio::use_awaitable);
    boost::beast::flat_buffer buffer;
    for (std::size_t next = first; next < logins.size(); next += kConnections) {
        co_await asio::async_write(socket, asio::buffer(logins[next]), asio::use_awaitable);
        http::response<http::string_body> response;
        co_await http::async_read(socket, buffer, response, asio::use_awaitable);
    }
}

asio::awaitable<void> Client(asio::ip::tcp::endpoint address, const std::vector<std::string>& requests, int first,
                             Clock::time_point end, Load& load) {
    asio::ip::tcp::socket socket(co_await asio::this_coro::executor);
    co_await socket.async_connect(address, asio::use_awaitable);
    boost::beast::flat_buffer buffer;
    for (std::size_t next = first; Clock::now() < end; next = (next + kConnections) % requests.size()) {
        const auto start = Clock::now();
        co_await asio::async_write(socket, asio::buffer(requests[next]), asio::use_awaitable);
        http::response<http::string_body> response;
        co_await http::async_read(socket, buffer, response, asio::use_awaitable);
        if (response.result() != http::status::ok) ++load.failures;
        load.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

double Percentile(std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * (values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

void ServiceMix(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    std::string database;
    if (postgres) {
        std::string why;
        PostgresServer* server = PostgresServer::Shared(why);
        if (!server) return state.SkipWithError(("PostgreSQL cannot be started here: " + why).c_str());
        database = server->NewDatabase();
    }
    const TemporaryFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    Seed(data, database);
    ServiceProcess service(data, database);
    const int core = PinToLastCore(service.Pid());
    const ServiceSettings settings = LoadSettings(ProgramFolder() / kSettingsFile, data);
    const auto requests = Requests(settings);
    const asio::ip::tcp::endpoint address(asio::ip::make_address(service.Host()), service.Port());
    {
        std::vector<std::string> logins;
        for (int id = 1; id <= kClients; ++id) logins.push_back(Login(settings, id));
        asio::io_context context(1);
        for (int connection = 0; connection < kConnections; ++connection)
            asio::co_spawn(context, LogIn(address, logins, connection), asio::detached);
        context.run();
    }

    Load load;
    for (auto _ : state) {
        asio::io_context context(1);
        const auto end = Clock::now() + kRunTime;
        for (int connection = 0; connection < kConnections; ++connection)
            asio::co_spawn(context, Client(address, requests, connection, end, load), asio::detached);
        context.run();
    }
    const double seconds = std::chrono::duration<double>(kRunTime).count() * state.iterations();
    state.counters["requests_per_s"] = static_cast<double>(load.latencies.size()) / seconds;
    state.counters["failures"] = load.failures;
    state.counters["p50_ms"] = Percentile(load.latencies, 0.50);
    state.counters["p99_ms"] = Percentile(load.latencies, 0.99);
    state.SetLabel(fmt::format("{} on core {}, {} clients over {} connections", postgres ? "PostgreSQL" : "SQLite",
                               core, kClients, kConnections));
}

BENCHMARK(ServiceMix)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace marvek::account
