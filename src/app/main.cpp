/*
 * Reads the command line, then prints the version or plays until the main loop returns. An
 * exception from either becomes a message on stderr and a failing exit code.
 */
#include <CLI/CLI.hpp>

#include "app/application.h"
#include "engine/assets/configuration.h"
#include "engine/assets/resources.h"
#include "engine/device/device.h"
#include "engine/device/main_loop.h"

namespace marvek {
namespace {

/// Needs no display, and writes nothing.
void PrintVersion(const ApplicationOptions& options) {
    const Resources resources(options.gameData);
    fmt::print("Marvek {}\n", Configuration(options.playerFolder).Text("version"));
}

void Play(const ApplicationOptions& options) {
    // Lives in this call alone, so the engine and its systems are gone before main returns, also
    // when the loop throws.
    Application application(options);
    application.Boot();
    RunMainLoop(application.GetEngine());
}

}  // namespace
}  // namespace marvek

int main(int argc, char** argv) {
    marvek::ApplicationOptions options;
    bool version = false;

    CLI::App commandLine("Marvek, a car game on Russian roads.", "marvek");
    commandLine.add_flag("--version", version, "Print the version and exit");
    commandLine
        .add_option("--data-dir", options.playerFolder, "Keep the player's data here, not in ~/.local/share/marvek")
        ->type_name("DIR");
    commandLine.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    commandLine.add_option("--service", options.service, "Use the account service at this address")->type_name("URL");
    // Returns from main on --help or a wrong option, before the game opens anything.
    CLI11_PARSE(commandLine, argc, argv);

    try {
        // Stands inside the try, so that a failure to find the default folder is reported like the
        // others.
        if (options.playerFolder.empty()) options.playerFolder = marvek::DefaultPlayerFolder();
        version ? marvek::PrintVersion(options) : marvek::Play(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "Marvek cannot run. {}\n", error.what());
        return EXIT_FAILURE;
    }
}
