/*
 * Lets the player pick a colour with the pointer: one area sets saturation and brightness, a strip
 * sets the hue, and the result goes to the active tuning part. The two components refer to each
 * other, and the strip hands its hue to the picker, whose UpdateColor applies the colour to part,
 * background and marker. Both poll the pointer in each physics step.
 */
#include "appearance/shop/collider_picker.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

Bounds AreaOf(const Component& piece) {
    return piece.Get<Collider>()->WorldBounds();
}

/// Where in the world the pointer is held, if that is inside `area`.
std::optional<Vec3> HeldPoint(const Camera& camera, const Bounds& area) {
    const Input& input = Input::Get();
    if (!input.MouseButton(0).held) return std::nullopt;
    const Vec3 point = camera.ScreenToWorld(Vec3(input.MousePosition(), 0));
    // Strict on all four sides, so an area without width or height holds no point and callers can
    // divide by its size.
    const bool inside = point.x > area.min.x && point.x < area.max.x && point.y > area.min.y && point.y < area.max.y;
    return inside ? std::optional(point) : std::nullopt;
}

}  // namespace

void ColorSaturationBrightnessPicker::OnStart() {
    // GetColor and UpdateColor use `t` unchecked, so this lookup has to come first.
    t = Find<QorTuning>("Tuning");
}

void ColorSaturationBrightnessPicker::OnPhysicsStep() {
    const Bounds area = AreaOf(*this);
    // Scales the point to 0..1 on both axes: 1 unit into a width of 4 gives a saturation of 0.25.
    if (const auto point = HeldPoint(*uiCam, area)) Set(Vec2(*point - area.min) / Vec2(area.Size()));
}

void ColorSaturationBrightnessPicker::GetColor() {
    color = t->GetActivePartColor();
    draggable->SetHue(color.h);
    UpdateColor();
}

void ColorSaturationBrightnessPicker::UpdateColor() {
    backgroundMaterial->SetMainColor(PureHue(color.h));
    t->SetActivePartColor(color.ToColor());
    const Bounds area = AreaOf(*this);
    square->SetPosition(Vec3(Vec2(area.min) + Vec2(area.Size()) * Vec2(color.s, color.b), square->Position().z));
}

void ColorSaturationBrightnessPicker::Set(const Vec2& point) {
    color.s = point.x;
    color.b = point.y;
    UpdateColor();
}

void Draggable::OnCreate() {
    ty = thumb->Position().y;
    LogInfo("awake. ty={}", ty);
}

void Draggable::OnStart() {
    ty = thumb->Position().y;
    LogInfo("start. ty={}", ty);
}

void Draggable::OnPhysicsStep() {
    const Bounds area = AreaOf(*this);
    const std::optional<Vec3> point = HeldPoint(*uiCam, area);
    if (!point) return;
    SetThumbPosition(*point);
    // Taken from the thumb, not the pointer, so with fixX the hue stays put. A thumb a quarter of
    // the way along gives 0.75.
    sb->SetHue(1 - (thumb->Position().x - area.min.x) / area.Size().x);
    // Needed because SetHue only stores the number.
    sb->UpdateColor();
}

void Draggable::SetHue(float h) {
    const Bounds area = AreaOf(*this);
    // The inverse of the step above: hue 0.75 puts the thumb a quarter of the way along.
    thumb->SetPosition({area.min.x + (1 - h) * area.Size().x, hidden->Position().y, thumb->Position().z});
}

void Draggable::SetThumbPosition(const Vec3& point) {
    const Vec3 now = thumb->Position();
    thumb->SetPosition({fixX ? now.x : point.x, hidden->Position().y, now.z});
}

COMPONENT(ColorSaturationBrightnessPicker) {
    FIELDS(backgroundMaterial, color, uiCam, draggable, square);
    METHODS(GetColor, UpdateColor, SetHue, Set);
}

COMPONENT(Draggable) {
    FIELDS(fixX, thumb, uiCam, sb, hidden, ty);
    METHODS(SetHue, SetThumbPosition);
}

}  // namespace marvek
