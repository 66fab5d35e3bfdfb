#include <regex>

#include "engine/core/text.h"
#include "support/game_test.h"

namespace marvek {
namespace {

namespace fs = std::filesystem;

/// The libraries that one folder of the engine wraps, by the start of their headers' names.
const std::pair<std::string, std::vector<std::string>> kWrapped[] = {
    {"SDL", {"engine/device/", "engine/input/"}},
    {"GLES", {"engine/render/"}},
    {"ft2build", {"engine/render/"}},
    {"freetype/", {"engine/render/"}},
    {"bt", {"engine/physics/"}},
    {"Bullet", {"engine/physics/"}},
    {"LinearMath/", {"engine/physics/"}},
    {"AL/", {"engine/audio/"}},
    {"openssl/", {"engine/core/", "engine/store/"}},
    {"tiny_gltf", {"engine/assets/"}},
    {"webp/", {"engine/assets/"}},
    {"nlohmann/", {"engine/core/"}},
    {"spdlog/", {"engine/core/"}},
    {"utf8proc", {"engine/core/"}},
    {"curl/", {"engine/http/"}},
};

/// The includes of `source`, a file at `path` under src/, that it must not have.
std::vector<std::string> BadIncludes(const std::string& path, const std::string& source) {
    static const std::vector<std::string> layers = Split(ReadFile(SourceFolder() / "src/layers.txt"), '\n');
    // The rooms' records stand on the engine's core and room layer alone, and every layer may take them.
    const auto layerOf = [](const std::string& file) {
        return std::ranges::find(layers, file.starts_with("online/messages/") ? "engine" : Split(file, '/').front());
    };
    if (layerOf(path) == layers.end()) return {"a folder that is no layer"};

    static const std::regex include(R"(\s*#\s*include\s*([<"])([^>"]+).*)");
    std::vector<std::string> bad;
    std::smatch match;
    for (const std::string& line : Split(source, '\n')) {
        if (!Contains(line, "include") || !std::regex_match(line, match, include)) continue;
        const std::string header = match[2];
        // Our own headers are named from src/, so a path that begins elsewhere counts as pointing up.
        const bool ours = match[1] == '"' || layerOf(header) != layers.end();
        bool allowed = !ours || (layerOf(header) <= layerOf(path) && !Contains(header, ".."));
        for (const auto& [library, folders] : kWrapped) {
            if (ours || !header.starts_with(library)) continue;
            allowed = std::ranges::any_of(folders, [&](const std::string& folder) { return path.starts_with(folder); });
        }
        if (!allowed) bad.push_back(header);
    }
    return bad;
}

TEST(Layout, TheCheckCatchesWhatItShould) {
    EXPECT_THAT(BadIncludes("shell/a.cpp",
                            "#include \"engine/a.h\"\n#include \"shell/a.h\"\n#include <vector>\n"
                            "#include \"vehicle/a.h\"\n#include <app/a.h>\n#include \"../world/a.h\"\n"
                            "#include <SDL.h>"),
                testing::ElementsAre("vehicle/a.h", "app/a.h", "../world/a.h", "SDL.h"));
    EXPECT_THAT(BadIncludes("appearance/a.cpp", "#include \"online/messages/a.h\"\n#include \"online/a.h\""),
                testing::ElementsAre("online/a.h"));
    EXPECT_THAT(BadIncludes("online/messages/a.cpp", "#include \"engine/net/a.h\"\n#include \"common/a.h\""),
                testing::ElementsAre("common/a.h"));
}

TEST(Layout, NoIncludePointsUpAndLibrariesStayWrapped) {
    const fs::path sources = SourceFolder() / "src";
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") continue;
        const std::string path = entry.path().lexically_relative(sources);
        EXPECT_THAT(BadIncludes(path, ReadFile(entry.path())), testing::IsEmpty()) << path;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace marvek
