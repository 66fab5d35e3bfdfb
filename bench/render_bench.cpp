// What renderers cost a frame that is not drawn, what ordering them costs, and what each quality level costs.

#include <benchmark/benchmark.h>

#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "playtest/playtest.h"

namespace marvek {
namespace {

// Returns the object rather than the renderer, so that the caller can go on to scale it.
Object& Place(const char* mesh, const Asset<Material>& material, const Vec3& position) {
    MeshRenderer& renderer = CreateObject("prop").Add<MeshRenderer>();
    renderer.SetSharedMesh(Load<Mesh>(mesh));
    renderer.SetSharedMaterial(material);
    renderer.Owner().SetPosition(position);
    return renderer.Owner();
}

/// Boxes of eight materials, half of them glossy, on a plain under a sunny sky, with a camera in their midst.
Camera& BuildField(std::int64_t boxCount) {
    std::array<Asset<Material>, 8> materials;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        materials[i] = Material::Create("Lit");
        materials[i]->SetFloat("_Smoothness", i % 2 * 0.9f);
    }
    Place("Meshes/Plane", materials[0], {}).SetLocalScale(Vec3(2000));
    for (int i = 0; i < boxCount; ++i) {
        // Rows of a hundred, 5 units apart. The integer division picks the row, and 49.5 centres
        // the columns on x = 0: box 250 is in column 50 of row 2, at (2.5, 0.5, -40). The camera
        // at x = 0, z = 0 so stands between two columns, level with row 10.
        Place("Meshes/Cube", materials[i % materials.size()], Vec3(i % 100 - 49.5f, 0.1f, i / 100 - 10) * 5.0f);
    }

    Graphics::Get().environment.skybox = Material::Create("Skybox");
    Light& sun = CreateObject("Sun").Add<Light>();
    sun.type = LightType::Directional;
    sun.shadows = LightShadows::Soft;
    sun.Owner().SetEulerAngles({45, 30, 0});
    Object& eye = CreateObject("Cam");
    eye.SetPosition({0, 3, 0});
    return eye.Add<Camera>();
}

void FrameWithIdleRenderers(benchmark::State& state) {
    Playtest game;
    BuildField(state.range(0));
    // One frame goes by untimed, so that first-frame work stays out of the figure.
    game.Frame();
    for (auto _ : state) game.Frame();
}

void CullAndBatch(benchmark::State& state) {
    const Playtest game;
    // The view is worked out once, outside the loop, which leaves only the collecting in the time.
    const View view = BuildField(state.range(0)).GetView();
    DrawQueue queue;
    for (auto _ : state) queue.Collect(view, Graphics::Get().Renderers());
    state.counters["in_view"] = static_cast<double>(queue.Instances().size());
}

void DrawAtQuality(benchmark::State& state) {
    Playtest game;
    BuildField(5000);
    Graphics::Get().SetQualityLevel(static_cast<int>(state.range(0)));
    // Draws once at the chosen level before the timing starts; the loop then times DrawFrame
    // alone, without the game's logic. The counters below describe the last frame drawn.
    game.Shot();
    for (auto _ : state) game.GetEngine().DrawFrame();
    state.counters["draw_calls"] = Graphics::Get().Stats().drawCalls;
    state.counters["triangles"] = Graphics::Get().Stats().triangles;
}

BENCHMARK(FrameWithIdleRenderers)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CullAndBatch)->Arg(5000)->Unit(benchmark::kMicrosecond);
// Runs levels 0, 2, 4 and 6. Wall time is used because waiting for the graphics card takes no
// processor time.
BENCHMARK(DrawAtQuality)->DenseRange(0, 6, 2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marvek
