// Seeds a running account service with the accounts and clans of the tests, to try the leaders and the lists of
// players by hand: seed_service --service URL --data-dir DIR, where DIR is the service's own data folder.
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/core/files.h"
#include "engine/core/numbers.h"
#include "seed.h"

namespace {

using namespace marvek;
using namespace marvek::account;

constexpr std::string_view kScheme = "http://";

/// The host and port of a loopback service's address, such as "http://127.0.0.1:8080/".
std::pair<std::string, int> HostAndPort(std::string_view url) {
    if (!url.starts_with(kScheme)) throw std::runtime_error("the service's address must begin with http://");
    url.remove_prefix(kScheme.size());
    url = url.substr(0, url.find('/'));
    const std::size_t colon = url.rfind(':');
    const std::optional<int> port = colon == std::string_view::npos ? 80 : ParseInt(url.substr(colon + 1));
    if (!port || *port <= 0) throw std::runtime_error("the service's address has no port that reads");
    return {std::string(url.substr(0, colon)), *port};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("Gives a fresh account service the accounts and clans of the tests.", "seed_service");
    std::string url;
    std::filesystem::path dataFolder;
    commandLine.add_option("--service", url, "The service's address, such as http://127.0.0.1:8080")->required();
    commandLine.add_option("--data-dir", dataFolder, "The service's data folder, for its operator commands")
        ->required();
    CLI11_PARSE(commandLine, argc, argv);

    try {
        const auto [host, port] = HostAndPort(url);
        const HttpClient client(host, port);
        const ServiceSettings settings = LoadSettings(ProgramFolder() / kSettingsFile, dataFolder);
        for (const std::string& line : SeedService(GameCalls(client, settings), dataFolder, "")) {
            std::cout << line << '\n';
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "seed_service: " << error.what() << '\n';
        return 1;
    }
}
