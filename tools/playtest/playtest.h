#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>

#include "app/application.h"
#include "engine/assets/bitmap.h"

namespace marvek {

/// A command could not be carried out, an expectation was not met, or the game had a fault.
class PlaytestFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlaytestOptions {
    std::filesystem::path playerFolder;  ///< a fresh temporary folder when empty
    int width = 1280;
    int height = 720;
    int seed = 1;
    std::string service;    ///< in place of the configured address of the account service
    bool realtime = false;  ///< frames keep pace with the wall clock, so that games on other machines can meet it
};

/// The cars that the garage shows, read from the baked data before any game runs: for lists of tests and pictures.
std::vector<std::string> BakedCarNames();

/// The real game without a window, at a fixed frame time, driven by script lines or by a C++ test.
/// It begins with all systems running and no scene. There is one at a time.
class Playtest {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    explicit Playtest(PlaytestOptions options = {});

    /// Runs script lines; docs/playtest.md lists the commands. A failure's message begins with the line's number.
    void Run(std::string_view script);

    /// Where `print`, `tree` and `stats` write; standard output unless changed.
    std::ostream* output;
    void Print(const Json& value);

    /// Boots as the game does.
    void Start();
    void Load(std::string scene);

    /// Quits and brings the systems up again on the same player folder, with no scene.
    void Restart();

    /// These throw when the game had a fault.
    void Frame();
    void Wait(double seconds);

    /// False when `condition` still does not hold after `seconds`.
    bool WaitUntil(const std::function<bool()>& condition, double seconds);

    /// Draws the game as it stands. Row 0 is the bottom one.
    Bitmap Shot();

    /// How long frames took without their drawing, ms.
    struct FrameTimes {
        int count = 0;
        double total = 0;
        double worst = 0;
    };

    /// Since the last call.
    FrameTimes TakeFrameTimes() { return std::exchange(frameTimes_, {}); }

    void ThrowOnFault();

    const std::filesystem::path& PlayerFolder() const { return options_.playerFolder; }
    int Seed() const { return *options_.seed; }
    Engine& GetEngine() { return application_->GetEngine(); }

private:
    void KeepPace();

    std::optional<TemporaryFolder> temporary_;
    ApplicationOptions options_;
    std::optional<Application> application_;
    FrameTimes frameTimes_;
    bool realtime_ = false;
    std::optional<std::chrono::steady_clock::time_point> due_;  ///< when the next frame is due, paced to the clock
};

}  // namespace marvek
