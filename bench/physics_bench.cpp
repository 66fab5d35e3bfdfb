// What physics costs on a road map: a step among idle scenery, traffic that moves by transform, and loading the ground.

#include <benchmark/benchmark.h>

#include "engine/assets/mesh.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "playtest/playtest.h"

namespace marvek {
namespace {

Object& AddBox(const Vec3& position) {
    Object& object = CreateObject("Box");
    object.SetPosition(position);
    object.Add<BoxCollider>();
    return object;
}

/// Posts in rows of a hundred, and among them one body that never sleeps.
void AddScenery(std::int64_t count) {
    for (int i = 0; i < count; ++i) AddBox(Vec3(i % 100, 0, i / 100) * 10.0f);
    AddBox(kUp).Add<Rigidbody>().canSleep = false;
}

/// Rolling ground of `side` x `side` squares of 4 m.
Asset<Mesh> Hills(int side) {
    auto mesh = std::make_shared<Mesh>();
    auto& indices = mesh->parts.emplace_back().indices;
    for (int z = 0; z <= side; ++z) {
        for (int x = 0; x <= side; ++x) {
            mesh->positions.emplace_back(x * 4, std::sin(x * 0.1f) + std::sin(z * 0.13f), z * 4);
            if (x == side || z == side) continue;
            for (const int offset : {0, side + 1, 1, 1, side + 1, side + 2})
                indices.push_back(z * (side + 1) + x + offset);
        }
    }
    return mesh;
}

void StepAmongIdleColliders(benchmark::State& state) {
    Playtest game;
    AddScenery(state.range(0));
    game.Wait(1);
    for (auto _ : state) Physics::Get().StepPhysics();
}

void StepWithTraffic(benchmark::State& state) {
    Playtest game;
    AddScenery(20'000);
    std::vector<Ref<Object>> cars;
    for (int i = 0; i < state.range(0); ++i) cars.push_back(AddBox({5 + i % 4 * 10, 0, i * 30}));
    game.Wait(1);
    for (auto _ : state) {
        for (const Ref<Object>& car : cars)
            car->SetPosition({car->Position().x, 0, Repeat(car->Position().z + 0.4f, 2000)});
        Physics::Get().StepPhysics();
    }
}

/// 500,000 triangles and 20,000 colliders, up to the first ray.
void LoadMap(benchmark::State& state) {
    Playtest game;
    const Asset<Mesh> ground = Hills(500);
    for (auto _ : state) {
        CreateObject("Ground").Add<MeshCollider>().SetMesh(ground);
        AddScenery(20'000);
        Physics::Get().StepPhysics();
        benchmark::DoNotOptimize(Raycast({{5, 9, 5}, -kUp}));
        state.PauseTiming();
        game.Restart();
        state.ResumeTiming();
    }
}

void WheelRay(benchmark::State& state) {
    const Playtest game;
    CreateObject("Ground").Add<MeshCollider>().SetMesh(Hills(500));
    AddScenery(20'000);
    Ray ray{{5, 2.5f, 5}, -kUp};
    Raycast(ray);
    for (auto _ : state) {
        ray.origin.z = Repeat(ray.origin.z + 0.4f, 2000);
        benchmark::DoNotOptimize(Raycast(ray, 5));
    }
}

BENCHMARK(StepAmongIdleColliders)->Arg(200)->Arg(20'000);
BENCHMARK(StepWithTraffic)->Arg(50);
BENCHMARK(LoadMap)->Unit(benchmark::kMillisecond);
BENCHMARK(WheelRay);

}  // namespace
}  // namespace marvek
