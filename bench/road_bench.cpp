// How long the player waits for a road map, and what its first picture costs.

#include <chrono>

#include <benchmark/benchmark.h>

#include "cores.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/quality.h"
#include "engine/store/store.h"
#include "playtest/playtest.h"
#include "shell/utilities/game_tables.h"

namespace marvek {
namespace {

using Stopwatch = std::chrono::steady_clock;

Playtest::FrameTimes Add(const Playtest::FrameTimes& a, const Playtest::FrameTimes& b) {
    return {a.count + b.count, a.total + b.total, std::max(a.worst, b.worst)};
}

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
    state.counters["resident_mb"] = ResidentMegabytes();
}

/// A drive down each road map with its traffic, at a quality level: what a frame costs in draw calls and triangles at
/// its worst along the way, and the game's own work in a frame, without the drawing.
void DriveRoadMap(benchmark::State& state) {
    constexpr double kSettleSeconds = 2, kDriveSeconds = 12, kShotEvery = 1;
    SetLogLevel(LogLevel::Warning);
    Playtest game;
    const U5C::MapPoint map = FirstPointOfEachMap().at(state.range(0));
    const int quality = static_cast<int>(state.range(1));
    state.SetLabel(std::string(map.way));
    PlainStore().SetInt("FirstControlSetup", 1);
    ProtectedStore().SetBool("isChamp", false);
    ProtectedStore().SetInt("quality", quality);
    int drawCalls = 0, triangles = 0;
    Playtest::FrameTimes logic;
    for (auto _ : state) {
        game.Load("garage");
        game.Frame();
        ProtectedStore().SetString("PlayerPoint", map.point);
        game.Load(std::string(map.way));
        Graphics::Get().SetQualityLevel(quality);
        game.Wait(kSettleSeconds);
        game.Run("key W down");
        game.TakeFrameTimes();
        for (double driven = 0; driven < kDriveSeconds; driven += kShotEvery) {
            game.Wait(kShotEvery);
            logic = Add(logic, game.TakeFrameTimes());
            game.Shot();
            drawCalls = std::max(drawCalls, Graphics::Get().Stats().drawCalls);
            triangles = std::max(triangles, Graphics::Get().Stats().triangles);
        }
        game.Run("key W up");
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["triangles"] = triangles;
    state.counters["logic_ms"] = logic.total / std::max(logic.count, 1);
    state.counters["worst_logic_ms"] = logic.worst;
}

}  // namespace

BENCHMARK(LoadRoadMap)->DenseRange(0, 17)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DriveRoadMap)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 17, 1), {0, kDefaultQualityLevel}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace marvek
