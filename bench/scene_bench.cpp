// Finding and stepping must not slow down with the number of objects that have nothing to do.

#include <benchmark/benchmark.h>

#include "engine/physics/collider.h"
#include "engine/scene/describe.h"
#include "playtest/playtest.h"

namespace marvek {
namespace {

class BenchSpinner : public Component {
public:
    void OnPhysicsStep() override { Owner().Rotate(Euler(0, 1, 0)); }
    void OnFrame() override { benchmark::DoNotOptimize(Owner().Position()); }
};

COMPONENT(BenchSpinner) {}

/// Ten busy objects among the idle ones: plain, solid, or with a switched-off component.
void Populate(std::int64_t idleCount) {
    for (int i = 0; i < idleCount; ++i) {
        Object& object = CreateObject(fmt::format("prop{}", i));
        object.SetPosition(Vec3(i % 100, 0, i / 100) * 3.0f);
        if (i % 3 == 1) object.Add<BoxCollider>();
        if (i % 3 == 2) object.Add<BenchSpinner>().SetEnabled(false);
    }
    for (int i = 0; i < 10; ++i) CreateObject("GameControl").Add<BenchSpinner>();
}

void FindByName(benchmark::State& state) {
    const Playtest game;
    Populate(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Find("GameControl"));
}

void FrameStep(benchmark::State& state) {
    Playtest game;
    Populate(state.range(0));
    game.Wait(1);
    for (auto _ : state) game.Frame();
}

BENCHMARK(FindByName)->Arg(200)->Arg(20000);
BENCHMARK(FrameStep)->Arg(200)->Arg(20000);

}  // namespace
}  // namespace marvek
