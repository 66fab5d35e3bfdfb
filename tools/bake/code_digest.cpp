#include "bake/code_digest.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "bake/recipe.h"
#include "engine/core/files.h"
#include "engine/core/text.h"

namespace marvek {
namespace {

namespace fs = std::filesystem;

class CodeWalk {
public:
    explicit CodeWalk(fs::path root) : root_(std::move(root)) {}

    void Follow(const std::string& include) {
        const fs::path path = root_ / (include.starts_with("bake/") ? "tools" : "src") / include;
        // Anything else is a library's, and the build that links it makes a new baker.
        if (reached_.contains(path) || !fs::is_regular_file(path)) return;
        Read(path);
        if (path.extension() == ".h") ReadSourcesOf(path, include);
    }

    std::string Result() const {
        std::string all;
        for (const fs::path& file : reached_) all += sources_.at(file).digest;
        return Digest(all);
    }

private:
    struct Source {
        std::string digest;
        std::vector<std::string> includes;  ///< as named by its `#include "..."` lines
    };

    void Read(const fs::path& file) {
        if (!reached_.insert(file).second) return;
        for (const std::string& include : Scan(file).includes) Follow(include);
    }

    /// What a header declares is defined in the sources beside it that include it. Nothing else of its folder counts,
    /// so that a change to one file bakes again only the recipes that reach it.
    void ReadSourcesOf(const fs::path& header, const std::string& include) {
        // The baker's top folder holds unrelated small recipes that all include the same few headers, so there a
        // header brings only its own source.
        const bool alone = header.parent_path() == root_ / "tools/bake";
        for (const auto& entry : fs::directory_iterator(header.parent_path())) {
            const fs::path& source = entry.path();
            if (source.extension() != ".cpp" || !entry.is_regular_file()) continue;
            if (source.stem() == header.stem() || (!alone && std::ranges::count(Scan(source).includes, include) > 0)) {
                Read(source);
            }
        }
    }

    const Source& Scan(const fs::path& file) {
        const auto known = sources_.find(file);
        if (known != sources_.end()) return known->second;
        const std::string text = ReadFile(file);
        Source& source = sources_[file];
        source.digest = Digest(text);
        for (const std::string& line : Split(text, '\n')) {
            if (line.starts_with("#include \"")) source.includes.push_back(Split(line, '"')[1]);
        }
        return source;
    }

    fs::path root_;
    std::set<fs::path> reached_;
    std::map<fs::path, Source> sources_;
};

}  // namespace

std::string CodeDigest(const fs::path& root, const std::string& file) {
    CodeWalk walk(root);
    walk.Follow(file);
    return walk.Result();
}

}  // namespace marvek
