#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/files.h"
#include "engine/scene/engine.h"

namespace marvek {

struct ApplicationOptions {
    std::filesystem::path playerFolder;                         ///< stores and pictures
    std::filesystem::path gameData = ProgramFolder() / "data";  ///< what the build baked
    bool headless = false;  ///< no window, sound card or real input: pictures and sound go to memory
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::optional<int> seed;  ///< sets the shared random generator and the calendar, so that a run repeats
    std::string service;      ///< the account service's address for this run, in place of the configured one
};

/// The engine with all of its systems, and the game's components in their order.
class Application {
public:
    explicit Application(const ApplicationOptions& options);

    /// Loads the first scene.
    void Boot();

    Engine& GetEngine() { return engine_; }

private:
    Engine engine_;
};

}  // namespace marvek
