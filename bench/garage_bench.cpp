// How long the player waits in the garage, drawing aside.

#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "garage/hub/garage.h"
#include "playtest/playtest.h"

namespace marvek {
namespace {

using Stopwatch = std::chrono::steady_clock;

double SecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

garage& OpenMenu(Playtest& game) {
    SetLogLevel(LogLevel::Warning);
    PlainStore().SetInt("FirstControlSetup", 1);
    game.Start();
    game.WaitUntil([] { return Find("garage") && Find<garage>("garage")->mode == GarageMode::Menu; }, 5);
    return *Find<garage>("garage");
}

/// With the systems coming up and nothing loaded, and a new draw of the background each time. The menu's fade adds
/// 0.2 s to this for the player.
void StartToMenu(benchmark::State& state) {
    int seed = 0;
    double worst = 0;
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        Playtest game({.playerFolder = {}, .seed = ++seed});
        OpenMenu(game);
        state.SetIterationTime(SecondsSince(start));
        worst = std::max(worst, SecondsSince(start));
    }
    state.counters["worst_ms"] = worst * 1000;
}

/// Once round the fleet, so that each car comes from the disk, up to its first frame.
void NextCar(benchmark::State& state) {
    Playtest game;
    garage& hub = OpenMenu(game);
    double worst = 0;
    for (auto _ : state) {
        const auto start = Stopwatch::now();
        hub.ButonClick("car+");
        game.Frame();
        worst = std::max(worst, SecondsSince(start));
    }
    state.counters["worst_ms"] = worst * 1000;
}

/// A frame of the tuning page, drawing aside, while its markers make way for each other as the car turns.
void TuningPageFrame(benchmark::State& state) {
    Playtest game;
    garage& hub = OpenMenu(game);
    hub.ButonClick("carsettings");
    game.Wait(1);
    for (auto _ : state) game.Frame();
}

BENCHMARK(StartToMenu)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(NextCar)->Iterations(Count(BakedCarNames()))->Unit(benchmark::kMillisecond);
BENCHMARK(TuningPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace marvek
