// How long the player waits for a road map, and what its first picture costs.

#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "playtest/playtest.h"
#include "shell/utilities/game_tables.h"

namespace marvek {
namespace {

using Stopwatch = std::chrono::steady_clock;

double MillisecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

/// Each road map once, by the first of its points, in the order of the travel map.
std::vector<U5C::MapPoint> FirstPointOfEachMap() {
    std::vector<U5C::MapPoint> first;
    for (const U5C::MapPoint& point : U5C::MapPoints()) {
        if (std::ranges::none_of(first, [&](const U5C::MapPoint& seen) { return seen.way == point.way; }))
            first.push_back(point);
    }
    return first;
}

/// From the garage to the first frame of the map, with its traffic placed; the drawing of that frame, which brings
/// everything to the graphics card, is counted apart.
void LoadRoadMap(benchmark::State& state) {
    SetLogLevel(LogLevel::Warning);
    // The travel map is read from the data, which the game's services bring.
    Playtest game;
    const U5C::MapPoint map = FirstPointOfEachMap().at(state.range(0));
    state.SetLabel(std::string(map.way));
    PlainStore().SetInt("FirstControlSetup", 1);
    ProtectedStore().SetBool("isChamp", false);
    double worstDraw = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Load("garage");
        game.Frame();
        ProtectedStore().SetString("PlayerPoint", map.point);
        state.ResumeTiming();

        game.Load(std::string(map.way));
        game.Frame();

        state.PauseTiming();
        const auto start = Stopwatch::now();
        benchmark::DoNotOptimize(game.Shot());
        worstDraw = std::max(worstDraw, MillisecondsSince(start));
        state.ResumeTiming();
    }
    state.counters["first_draw_ms"] = worstDraw;
}

}  // namespace

BENCHMARK(LoadRoadMap)->DenseRange(0, 17)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace marvek
