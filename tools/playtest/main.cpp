/*
 * Reads the options, runs the script in a game without a window and reports through the exit code.
 * A failure in the script, or a fault while the game shuts down, is written to standard error and
 * gives 1.
 */
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "playtest/playtest.h"

namespace {

using namespace marvek;

void ReadSize(const std::string& text, PlaytestOptions& options) {
    constexpr int kLargestSide = 8192;
    const std::vector<std::string> sides = Split(text, 'x');
    options.width = ParseInt(sides.front()).value_or(0);
    options.height = ParseInt(sides.back()).value_or(0);
    const auto [shorter, longer] = std::minmax(options.width, options.height);
    // Text that is not a number has become 0 and fails the lower bound. The count of sides is
    // needed too: "720" alone would be both front and back, and so pass as 720 by 720.
    if (sides.size() != 2 || shorter < 1 || longer > kLargestSide) throw CLI::ValidationError("--size", "expected WxH");
}

}  // namespace

int main(int argc, char** argv) {
    PlaytestOptions options;
    std::string script;
    CLI::App app("Plays the real game from a script, without a window. docs/playtest.md lists the commands.");
    app.add_option("--data-dir", options.playerFolder, "The player's folder; a fresh temporary one by default");
    app.add_option_function<std::string>(
        "--size", [&](const std::string& text) { ReadSize(text, options); }, "The screen, 1280x720 by default");
    app.add_option("--seed", options.seed, "Sets the random generator and the local clock");
    app.add_option("--service", options.service, "The account service's address")->type_name("URL");
    app.add_flag("--realtime", options.realtime, "Keeps pace with the wall clock, to meet games in a room");
    app.add_option("script", script, "The script, or - for standard input")->required();
    CLI11_PARSE(app, argc, argv);

    try {
        const std::string text =
            script == "-" ? std::string(std::istreambuf_iterator<char>(std::cin), {}) : ReadFile(script);
        // The Playtest is a temporary, gone at the end of this statement, so the faults taken next
        // include those of its shutdown.
        Playtest(options).Run(text);
        if (const Faults faults = TakeFaults(); faults.count > 0) throw PlaytestFailure("on quitting: " + faults.first);
    } catch (const std::exception& error) {
        std::cerr << script << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
