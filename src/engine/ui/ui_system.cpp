/*
 * Ties the interface to the frame: fingers are routed as it begins, and layouts are flushed as it
 * ends and again before painting. The functions in `Ui` work on the one `UiSystem` and its parts.
 */
#include "engine/ui/ui_system.h"

#include "engine/device/display.h"
#include "engine/input/input.h"
#include "engine/render/flat/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets/widget.h"

namespace marvek {

UiSystem::UiSystem() : screenSize_(ScreenSize()) {
    Graphics::Get().AddScreenPass(*this, ScreenOrder::kInterface);
}

UiSystem::~UiSystem() {
    Graphics::Get().RemoveScreenPass(*this);
}

void UiSystem::BeginFrame() {
    if (std::exchange(screenSize_, ScreenSize()) != ScreenSize()) {
        // Done before the fingers are routed, so that they meet canvases that fit the new screen.
        for (Canvas* canvas : stack.Canvases()) canvas->FitScreen();
    }
    pointers.Route(Input::Get().Fingers());
}

void UiSystem::EndFrame() {
    // Comes before the flush, so that layout changes made by the listeners are still taken in.
    pointers.EndLostPresses();
    layouts.Flush();
}

void UiSystem::Pause(bool paused) {
    if (paused) pointers.CancelAll();
}

void UiSystem::Paint(ScreenPainter& painter) {
    if (!drawList_) drawList_ = std::make_unique<DrawList>();
    layouts.Flush();
    stack.Draw(*drawList_);
    drawList_->Flush(painter);
}

Ref<Object> Ui::ObjectAt(const Vec2& pixel) {
    // Sizes must be up to date before the pixel is tested against the graphics.
    UpdateLayouts();
    const Graphic* graphic = UiSystem::Get().stack.GraphicAt(pixel);
    return graphic ? &graphic->Owner() : nullptr;
}

bool Ui::HoldsFinger(int finger) {
    return UiSystem::Get().pointers.Holds(finger);
}

void Ui::UpdateLayouts() {
    UiSystem::Get().layouts.Flush();
}

void Ui::RebuildLayout(Object& object) {
    if (const Ref<UiRect> rect = object.Get<UiRect>()) UiSystem::Get().layouts.Add(*rect);
    UiSystem::Get().layouts.Rebuild(object);
    UpdateLayouts();
}

Ref<Object> Ui::Selected() {
    return UiSystem::Get().selected;
}

void Ui::Select(Ref<Object> object) {
    // Exchanged before the old widget is told, so `OnDeselected` already finds the new selection.
    const Ref<Object> before = std::exchange(UiSystem::Get().selected, object);
    if (before && before != object) Send(*before, "OnDeselected", &Widget::OnDeselected);
}

}  // namespace marvek
