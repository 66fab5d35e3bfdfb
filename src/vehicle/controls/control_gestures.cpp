#include "engine/device/device.h"
#include "engine/device/display.h"
#include "engine/input/input.h"
#include "vehicle/controls/control_event_handler.h"
#include "vehicle/controls/gear_gate.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {
namespace {

using enum ControlElement::ceType;
using enum Control::ControlActionType;

constexpr float kStickTravel = 80;  ///< how far the joystick's knob goes for the width of its area, canvas units

float AngleFromUp(const Vec2& direction) {
    return Angle(Vec2(0, 1), direction);
}

}  // namespace

void ControlEventHandler::OnPointerDown(const PointerEvent& event) {
    if (!Reacts()) return;
    pressed = true;
    c->CallAction(eType, caDown);
    // Not scaled as a drag's angles are, so the wheel is drawn at a size that makes the two agree.
    if (eType == ceRule) wheelPrevAngle = AngleFromUp(event.position - centerPoint);
    if (eType == ceGearboxAll && c->dt && GearAt(OnImage(event.position)) == c->dt->gear) GetGearboxHandle();
}

void ControlEventHandler::OnPhysicsStep() {
    if (!Reacts()) return;
    if (pressed) c->CallAction(eType, caPressed);
    if (eType == ceGearboxAll && !dragGear) ShowGearPos();
}

void ControlEventHandler::OnDrag(const PointerEvent& event) {
    // Only a finger that holds it: one that was let go by switching it off must not take it up again.
    if (!active || !pressed) return;
    const Vec2 point = OnImage(event.position);
    dx = point.x;
    if (eType == ceRule) ProcessDragRule(event.position);
    if (dragGear) ShowHandlePos(point.x, point.y);
    if (eType == ceManControlArea) {
        dx = point.x - 0.5f;
        dy = point.y - 0.5f;
        c->Walk(2.0f * Vec2(dx, dy));
        ShowManControlHandlePos(dx, dy);
    }
}

void ControlEventHandler::OnPointerUp(const PointerEvent& event) {
    // The way out works even when nothing else does.
    const bool acts = !event.cancelled && (eType == ceExit ? active : Reacts());
    if (acts && dragGear) {
        Device::Get().HapticTap();
        if (const std::optional<int> gear = GearAt(OnImage(event.position))) UpdateGear(*gear);
    }
    Release();
    if (acts) c->Tap(eType);
}

void ControlEventHandler::Release() {
    dragGear = false;
    if (!std::exchange(pressed, false) || !c) return;
    c->CallAction(eType, caUp);
    if (eType == ceRule) c->StopSteer();
    if (eType == ceManControlArea) {
        c->Walk({});
        ShowManControlHandlePos(0, 0);
    }
}

void ControlEventHandler::UpdateRect() {
    // Upright, however far it is turned.
    const Vec2 size = rt->Size() * Vec2(Owner().WorldScale());
    centerPoint = rt->ScreenRect().Center();
    _rect = {centerPoint + Vec2(-size.x, size.y) / 2.0f, size};
}

void ControlEventHandler::ProcessDragRule(const Vec2& pixel) {
    constexpr float kReach = 2;  // widths of the wheel
    const Vec2 point = OnImage(pixel);
    if (!active || std::abs(point.x) >= kReach || std::abs(point.y) >= kReach) return;

    dx = point.x;
    const Vec2 fromCenter = pixel - centerPoint;
    a2 = AngleFromUp(fromCenter);
    // By the wheel's width in pixels: on a larger screen the thumb goes further round for the same turn.
    const float measure = std::abs(a2 * maximumSteeringAngle * c->steering / _rect.size.x);
    const float turn = measure - std::exchange(wheelPrevAngle, measure);
    wheelAngle = Clamp(wheelAngle + glm::sign(fromCenter.x) * turn, -maximumSteeringAngle, maximumSteeringAngle);
}

void ControlEventHandler::TurnWheel() {
    if (pressed) {
        c->Steer(wheelAngle);
    } else {
        wheelAngle = c->GetRuleAngle();
    }
    Owner().SetLocalEulerAngles({0, 0, -wheelAngle});
}

void ControlEventHandler::GetGearboxHandle() {
    Device::Get().HapticTap();
    dragGear = true;
}

void ControlEventHandler::ShowGearPos() {
    if (c->dt) PutKnob(KnobAtRest(c->dt->gear));
}

void ControlEventHandler::ShowHandlePos(float x01, float y01) {
    PutKnob(KnobUnderFinger({x01, y01}));
}

void ControlEventHandler::PutKnob(const Vec2& place) {
    if (rt_handle) rt_handle->SetAnchoredPosition(place * defSize * slits / 2.0f);
}

void ControlEventHandler::ShowManControlHandlePos(float x, float y) {
    if (rt_handle) rt_handle->SetAnchoredPosition(Vec2(Clamp(x, -1, 1), Clamp(y, -1, 1)) * kStickTravel);
}

bool ControlEventHandler::GetPositionOnImage01(const UiImage& onImage, const Vec2& pixel, Vec2& point) {
    const std::optional<Vec2> found = onImage.PositionOnImage(pixel);
    point = found.value_or(Vec2());
    return found.has_value();
}

Vec2 ControlEventHandler::OnImage(const Vec2& pixel) const {
    Vec2 point;
    if (image) GetPositionOnImage01(*image, pixel, point);
    return point;
}

ControlEventHandler::FingerControlKind ControlEventHandler::FingerControlKindFromPosition(const Vec2& pixel) {
    return pixel.x < ScreenSize().x / 2 ? FingerControlKind::rotation : FingerControlKind::moving;
}

Vec2 ControlEventHandler::getTouchPos(bool& found) const {
    std::optional<Vec2> latest;
    for (const Finger& finger : Input::Get().Fingers()) {
        const Vec2 point = OnImage(finger.position);
        if (point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1) latest = point;
    }
    found = latest.has_value();
    return latest.value_or(Vec2());
}

}  // namespace marvek
