#include <chrono>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "bake/baker.h"
#include "engine/core/files.h"

int main(int argc, char** argv) {
    using namespace marvek;
    BakeOptions options;
    CLI::App app("Turns the content folder into the data folder that the game reads.");
    app.add_option("content", options.content)->required()->check(CLI::ExistingDirectory);
    app.add_option("data", options.data)->required();
    app.add_option("--only", options.only, "Leave the jobs whose \"Recipe/job\" does not hold this text as they are");
    CLI11_PARSE(app, argc, argv);

    const auto start = std::chrono::steady_clock::now();
    options.bakerDigest = Digest(ReadFile("/proc/self/exe"));
    const BakeResult result = Bake(Recipe::Registered(), options);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    for (const std::string& error : result.errors) fmt::print(stderr, "error: {}\n", error);
    fmt::print("Baked {} of {} jobs in {:.1f} s\n", result.jobsRun, result.jobs, elapsed.count());
    return result.errors.empty() ? 0 : 1;
}
