// A menu of thousands of objects, most of them on pages that are parked or off, must cost next to nothing at rest.

#include <benchmark/benchmark.h>

#include "engine/render/flat/draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/placement.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets/button.h"
#include "playtest/playtest.h"

namespace marvek {
namespace {

/// 40 pages of 40 buttons, 3,240 objects; every other page is off, and the rest are parked.
void BuildMenu() {
    Object& canvas = CreateObject("Canvas");
    canvas.Add<Canvas>();
    for (int i = 0; i < 40; ++i) {
        Object& page = CreateObject(fmt::format("Page{}", i), canvas);
        page.Add<GridLayout>();
        for (int j = 0; j < 40; ++j) {
            Object& button = CreateObject("Button", page);
            button.Add<UiImage>();
            button.Add<Button>();
            CreateObject("Label", button).Add<Label>().SetText("Drive");
        }
        RectOf(page).SetAnchoredPosition({-2000, -2000});
        page.SetActive(i % 2 == 0);
    }
}

void MenuFrame(benchmark::State& state) {
    Playtest game;
    BuildMenu();
    for (auto _ : state) game.Frame();
}

/// What a drawn frame spends on passing over what does not show.
void MenuCulling(benchmark::State& state) {
    Playtest game;
    BuildMenu();
    game.Frame();
    DrawList list;
    for (auto _ : state) UiSystem::Get().stack.Draw(list);
}

void MenuPageSwitch(benchmark::State& state) {
    Playtest game;
    BuildMenu();
    Object& page = *Find("Page0");
    for (auto _ : state) {
        page.SetActive(!page.Active());
        benchmark::DoNotOptimize(Ui::IsOver({100, 100}));
    }
}

BENCHMARK(MenuFrame);
/// A car's fourteen markers, a few of them on one spot, as from the front of the car.
void SpreadMarkers(benchmark::State& state) {
    std::vector<Rect> markers;
    for (int i = 0; i < 14; ++i)
        markers.push_back(
            {{600.0f + 9.0f * static_cast<float>(i % 5), 300.0f + 7.0f * static_cast<float>(i % 3)}, {90, 110}});
    const std::vector<Rect> panels{{{1500, 0}, {420, 1080}}, {{0, 0}, {500, 250}}};
    for (auto _ : state) benchmark::DoNotOptimize(SpreadApart(markers, panels, {{0, 0}, {2560, 1080}}, 9));
}

BENCHMARK(MenuCulling);
BENCHMARK(MenuPageSwitch);
BENCHMARK(SpreadMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace marvek
