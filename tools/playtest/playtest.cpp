#include "playtest/playtest.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <thread>

#include "common/car_catalogue.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/render/graphics.h"
#include "playtest/command.h"

namespace marvek {

#if defined(__SANITIZE_ADDRESS__)
namespace {

// The leak check at exit stops every thread of the process. A thread that the graphics driver has just joined may
// still be on its way out then, and on a busy machine that now and then crashes the checker itself. So the program
// first waits, at most two seconds, for such threads to be gone. This runs after the game's own statics have gone
// (they were made later) and before the check (which was set up earlier still).
[[maybe_unused]] const bool kWaitsForLeavingThreads = [] {
    std::atexit([] {
        const auto threads = [] {
            std::error_code ignored;
            return std::distance(std::filesystem::directory_iterator("/proc/self/task", ignored), {});
        };
        for (int tries = 0; tries < 200 && threads() > 1; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    return true;
}();

}  // namespace
#endif

Playtest::Playtest(PlaytestOptions options) : output(&std::cout) {
    options_.playerFolder = options.playerFolder.empty() ? temporary_.emplace().Path() : options.playerFolder;
    options_.headless = true;
    options_.width = options.width;
    options_.height = options.height;
    options_.seed = options.seed;
    options_.service = options.service;
    realtime_ = options.realtime;
    TakeFaults();
    application_.emplace(options_);
}

void Playtest::Run(std::string_view script) {
    for (int number = 1; const std::string& line : Split(script, '\n')) {
        try {
            RunLine(*this, line);
        } catch (const std::exception& error) {
            throw PlaytestFailure(fmt::format("line {}: {}: {}", number, Trim(line), error.what()));
        }
        ++number;
    }
}

void Playtest::Print(const Json& value) {
    *output << value.Dump() << std::endl;
}

void Playtest::Start() {
    application_->Boot();
    ThrowOnFault();
}

void Playtest::Load(std::string scene) {
    GetEngine().RequestScene(std::move(scene));
    GetEngine().LoadRequestedScene();
    ThrowOnFault();
}

void Playtest::Restart() {
    application_.reset();
    application_.emplace(options_);
    ThrowOnFault();
}

void Playtest::Frame() {
    const auto start = std::chrono::steady_clock::now();
    GetEngine().RunFrame(kFrameSeconds);
    const double taken = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    frameTimes_ = {frameTimes_.count + 1, frameTimes_.total + taken, std::max(frameTimes_.worst, taken)};
    if (realtime_) KeepPace();
    ThrowOnFault();
}

void Playtest::KeepPace() {
    // A game that has fallen far behind, as while a scene loads, goes on from now rather than racing to catch up.
    constexpr auto kFarBehind = std::chrono::milliseconds(250);
    const auto now = std::chrono::steady_clock::now();
    const auto frame =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    due_ = due_ && *due_ + kFarBehind > now ? *due_ + frame : now + frame;
    std::this_thread::sleep_until(*due_);
}

Bitmap Playtest::Shot() {
    Bitmap screen = Graphics::Get().ReadScreen();
    ThrowOnFault();
    return screen;
}

void Playtest::Wait(double seconds) {
    WaitUntil([] { return false; }, seconds);
}

bool Playtest::WaitUntil(const std::function<bool()>& condition, double seconds) {
    for (int frames = RoundToInt(seconds / kFrameSeconds); !condition(); --frames) {
        if (frames <= 0) return false;
        Frame();
    }
    return true;
}

std::vector<std::string> BakedCarNames() {
    const std::string path = fmt::format("{}{}", CarCatalogue::kPath, CarCatalogue::kSuffix);
    const ResourceFile file{.path = path, .name = path, .bytes = ReadFile(ApplicationOptions().gameData / path)};
    const Asset<CarCatalogue> catalogue = CarCatalogue::FromFile(file);
    std::vector<std::string> names;
    for (const ShowroomCar& car : catalogue->cars) names.push_back(car.name);
    return names;
}

void Playtest::ThrowOnFault() {
    if (const Faults faults = TakeFaults(); faults.count > 0) throw PlaytestFailure("fault: " + faults.first);
}

}  // namespace marvek
