/*
 * Reads the service's sources line by line and checks each include against the game's list of
 * layers.
 */
#include <regex>

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/core/text.h"

namespace marvek::account {
namespace {

/// The service takes the engine's core and nothing else of the game, so that it builds and runs without it.
TEST(ServiceLayout, IncludesNothingOfTheGameButTheEnginesCore) {
    const std::filesystem::path folder = std::filesystem::path(MARVEK_SOURCE_FOLDER) / "server/account";
    const std::vector<std::string> layers =
        Split(ReadFile(std::filesystem::path(MARVEK_SOURCE_FOLDER) / "src/layers.txt"), '\n');
    // The capture stops at the closing quote or bracket, so it holds the path alone.
    static const std::regex include(R"(\s*#\s*include\s*[<"]([^>"]+).*)");
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") continue;
        std::smatch match;
        for (const std::string& line : Split(ReadFile(entry.path()), '\n')) {
            if (!std::regex_match(line, match, include)) continue;
            const std::string header = match[1];
            const std::string first = Split(header, '/').front();
            // Only a path whose first folder is a listed layer counts as the game's: "form.h" has
            // no folder and passes, as does a library's "boost/asio.hpp" while no layer is called
            // boost.
            const bool game = header.find('/') != std::string::npos && std::ranges::find(layers, first) != layers.end();
            EXPECT_TRUE(!game || header.starts_with("engine/core/")) << entry.path() << ": " << header;
        }
        ++checked;
    }
    // Without this, a folder with no sources in it would pass.
    EXPECT_GT(checked, 5);
}

}  // namespace
}  // namespace marvek::account
