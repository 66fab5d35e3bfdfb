/*
 * Keeps the running cameras, lights and renderers, and has a FramePainter draw them. Draw and
 * ReadScreen both lead to Paint, which paints the scene, then the screen passes in their order,
 * and then takes the statistics. EndFrame records what the cameras see and tells components whose
 * visibility has changed.
 */
#include "engine/render/graphics.h"

#include <chrono>

#include "engine/render/camera.h"
#include "engine/render/gl/frame_painter.h"
#include "engine/render/light.h"

namespace marvek {

Graphics::Graphics() = default;
// Defined here, where FramePainter is a complete type, as the unique_ptr needs in order to delete
// it.
Graphics::~Graphics() = default;

void Graphics::SetQualityLevel(int level) {
    qualityLevel_ = Clamp(level, 0, static_cast<int>(kQualityLevels.size()) - 1);
}

void Graphics::AddScreenPass(ScreenPass& pass, int order) {
    // Looks for a strictly greater order, so passes of equal order run in the order they were
    // added. Among 0, 10 and 10, a new 10 goes last and a new 5 goes second.
    const auto after = std::ranges::find_if(screenPasses_, [&](const auto& entry) { return entry.first > order; });
    screenPasses_.emplace(after, order, &pass);
}

void Graphics::RemoveScreenPass(ScreenPass& pass) {
    std::erase_if(screenPasses_, [&](const auto& entry) { return entry.second == &pass; });
}

// A window's own pixels are undefined where it is covered, so the frame is drawn once more, into memory.
Bitmap Graphics::ReadScreen() {
    Scene::Get().RunStarts();
    Paint(/*toWindow=*/false);
    return Painter().ReadScreen();
}

Bitmap Graphics::ReadTexture(const Asset<RenderTexture>& texture) {
    return Painter().ReadTexture(texture);
}

const Light* Graphics::Sun() const {
    const Light* sun = nullptr;
    for (const Light* light : lights_) {
        // On equal intensity the light enabled first stays the sun.
        if (light->type == LightType::Directional && (!sun || light->intensity > sun->intensity)) sun = light;
    }
    return sun;
}

void Graphics::EndFrame() {
    cameraViews_.clear();
    for (const Camera* camera : cameras_) cameraViews_.push_back(camera->GetView());
    ReportVisibility();
}

void Graphics::Draw() {
    Paint(!Display::Get().Headless());
}

// `globals` are left alone here and cleared only by Shutdown.
void Graphics::SceneChanging() {
    environment = {};
}

void Graphics::Shutdown() {
    environment = {};
    globals = {};
}

FramePainter& Graphics::Painter() {
    // The context has to be there before the painter is first made.
    Display::Get().RequireContext();
    if (!painter_) painter_ = std::make_unique<FramePainter>();
    return *painter_;
}

void Graphics::Paint(bool toWindow) {
    FramePainter& painter = Painter();
    const auto start = std::chrono::steady_clock::now();
    painter.PaintScene(toWindow);
    // By index, since a pass may add and remove passes.
    for (std::size_t i = 0; i < screenPasses_.size(); ++i) screenPasses_[i].second->Paint(painter.BeginScreenPass());
    stats_ = painter.Finish(/*wait=*/!toWindow);
    // Set last, because the result of Finish replaces the whole of `stats_`.
    stats_.milliseconds = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Looks only at the objects whose components want to hear of it, switched on or not.
void Graphics::ReportVisibility() {
    // Sorted at the end of the previous call, which the binary search below relies on.
    const std::vector<std::uint64_t> before = std::exchange(inView_, {});
    Scene::Get().BroadcastAlsoDisabled(Callback::Visibility, "a change of visibility", [&](Component& component) {
        const Ref<Renderer> renderer = component.Get<Renderer>();
        const bool visible = renderer && renderer->IsVisible();
        if (visible) inView_.push_back(component.Serial());
        // If 3 and 7 were in view and now 3 and 9 are, 3 hears nothing, 7 is told it became
        // invisible and 9 that it became visible. A component without a renderer counts as
        // invisible.
        if (visible == std::ranges::binary_search(before, component.Serial())) return;
        visible ? component.OnBecameVisible() : component.OnBecameInvisible();
    });
    std::ranges::sort(inView_);
}

}  // namespace marvek
