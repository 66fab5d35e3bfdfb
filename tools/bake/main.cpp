/*
 * Runs in one of two modes: baking a content folder into a data folder, or noting a digest of each
 * recipe's code beside the program. BakeAll reads the file that NoteCode writes, so the noting has
 * to happen before the first bake.
 */
#include <chrono>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bake/baker.h"
#include "bake/code_digest.h"
#include "engine/core/files.h"

namespace {

using namespace marvek;

/// The digest of each recipe's code as it was when this program was linked.
std::filesystem::path CodeDigestsFile() {
    return ProgramFolder() / "bake.json";
}

void NoteCode(const std::filesystem::path& root) {
    Json digests = Json::Object();
    for (const Recipe& recipe : Recipe::Registered()) {
        // Cuts the source path down to its last "bake/", so "/src/tools/bake/main.cpp" would
        // become "bake/main.cpp" wherever the repository was built.
        digests[recipe.name] = CodeDigest(root, recipe.source.substr(recipe.source.rfind("bake/")));
    }
    WriteFile(CodeDigestsFile(), digests.Dump());
}

int BakeAll(const BakeOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    const Json digests = Json::Parse(ReadFile(CodeDigestsFile()), CodeDigestsFile().string());
    std::vector<Recipe> recipes = Recipe::Registered();
    // The digests are filled in before Bake gets the recipes.
    for (Recipe& recipe : recipes) recipe.codeDigest = digests.At(recipe.name).AsString();
    const BakeResult result = Bake(recipes, options);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    for (const std::string& error : result.errors) fmt::print(stderr, "error: {}\n", error);
    fmt::print("Baked {} of {} jobs in {:.1f} s\n", result.jobsRun, result.jobs, elapsed.count());
    // Job errors arrive in the result and not as exceptions, so the exit code has to be derived
    // from them.
    return result.errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    BakeOptions options;
    std::filesystem::path root;
    CLI::App app("Turns the content folder into the data folder that the game reads.");
    CLI::Option* content = app.add_option("content", options.content)->check(CLI::ExistingDirectory);
    // A content folder given alone is refused while parsing, so BakeAll has both folders.
    content->needs(app.add_option("data", options.data));
    app.add_option("--only", options.only, "Leave the jobs whose \"Recipe/job\" does not hold this text as they are");
    app.add_option("--note-code", root, "For the build: fingerprint the sources of this repository")->excludes(content);
    CLI11_PARSE(app, argc, argv);

    try {
        if (*content) return BakeAll(options);
        if (root.empty()) throw std::runtime_error("nothing to do; see --help");
        NoteCode(root);
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
    return 0;
}
