#include "engine/core/files.h"
#include "engine/core/json.h"

int main(int, char** argv) {
    using namespace marvek;
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(argv[1]) / "assets", data = argv[2];
    Json index = Json::Array();
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), assets);
        WriteFile(data / name, ReadFile(entry.path()));
        index.Push(name);
    }
    WriteFile(data / "index.json", index.Dump());
}
