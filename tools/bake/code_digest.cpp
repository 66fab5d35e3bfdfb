#include "bake/code_digest.h"

#include <map>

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
        // The baker's top folder holds unrelated small recipes, so there a header brings only its own source.
        const bool alone = path.parent_path() == root_ / "tools/bake";
        if (digests_.contains(path)) return;
        for (const auto& entry : fs::directory_iterator(path.parent_path())) {
            if (entry.is_regular_file() && (!alone || entry.path().stem() == path.stem())) Read(entry.path());
        }
    }

    std::string Result() const {
        std::string all;
        for (const auto& [file, digest] : digests_) all += digest;
        return Digest(all);
    }

private:
    void Read(const fs::path& file) {
        if (digests_.contains(file)) return;
        const std::string source = ReadFile(file);
        digests_[file] = Digest(source);
        for (const std::string& line : Split(source, '\n')) {
            if (line.starts_with("#include \"")) Follow(Split(line, '"')[1]);
        }
    }

    fs::path root_;
    std::map<fs::path, std::string> digests_;
};

}  // namespace

std::string CodeDigest(const fs::path& root, const std::string& file) {
    CodeWalk walk(root);
    walk.Follow(file);
    return walk.Result();
}

}  // namespace marvek
