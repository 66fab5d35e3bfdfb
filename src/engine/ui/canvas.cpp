/*
 * Fits root canvases to the screen and keeps the UI's stack informed of all canvases. `FitScreen`
 * sets size and scale together, so that their product is the screen in pixels. A canvas joins the
 * stack when enabled and leaves it when disabled, and a new order invalidates the stack, which
 * sorts by it.
 */
#include "engine/ui/canvas.h"

#include "engine/device/display.h"
#include "engine/scene/describe.h"
#include "engine/ui/ui_system.h"

namespace marvek {

void Canvas::SetOrder(int order) {
    order_ = order;
    if (Running()) UiSystem::Get().stack.Invalidate();
}

float Canvas::ScaleFactor() const {
    // A screen of 1920x1440 over 1280x720 gives 1.5 and 2; the smaller makes the canvas 1280x960
    // units. The lower bound of one pixel keeps the scale above zero, as `FitScreen` divides by
    // it.
    const Vec2 fit = glm::max(ScreenSize(), Vec2(1)) / RootCanvasOf(Owner())->reference;
    return std::min(fit.x, fit.y);
}

bool Canvas::IsRoot() const {
    return RootCanvasOf(Owner()).Pointer() == this;
}

void Canvas::FitScreen() {
    if (!IsRoot()) return;
    const float scale = ScaleFactor();
    Owner().SetLocalScale(Vec3(scale));
    Area().SetAnchor(UiAnchor::Center);
    Area().SetSize(ScreenSize() / scale);
    Area().SetAnchoredPosition(ScreenSize() / 2.0f);
}

void Canvas::OnEnable() {
    UiElement::OnEnable();
    UiSystem::Get().stack.AddCanvas(*this);
    FitScreen();
}

void Canvas::OnDisable() {
    UiElement::OnDisable();
    UiSystem::Get().stack.RemoveCanvas(*this);
}

Ref<Canvas> RootCanvasOf(const Object& object) {
    // The parent is asked first, so the outermost canvas wins over nearer ones.
    const Ref<Canvas> above = object.Parent() ? RootCanvasOf(*object.Parent()) : nullptr;
    return above ? above : object.Get<Canvas>();
}

ENGINE_COMPONENT(Canvas) {
    FIELDS(reference);
    type.Property("order", &Canvas::Order, &Canvas::SetOrder);
    type.Property("scaleFactor", &Canvas::ScaleFactor);
}

ENGINE_COMPONENT(UiGroup) {
    FIELDS(alpha, touchable);
}

ENGINE_COMPONENT(UiClip) {}

}  // namespace marvek
