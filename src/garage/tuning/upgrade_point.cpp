/*
 * Keeps a screen marker over an anchor on the car and turns taps into a choice of part. `Init`
 * binds the marker to its anchor and must run first, since the other methods use the references
 * that it fills. Each frame the marker is placed anew from the anchor and its colours move a step
 * towards `goColor`, which `SetActive` chooses. The selector beneath the markers passes drags to
 * the camera and hands a tap to the closest active marker, whose `OnClick` informs the tuning
 * page.
 */
#include "garage/tuning/upgrade_point.h"

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "garage/catalogue/parts.h"
#include "garage/hub/garage.h"
#include "garage/tuning/garage_upgrades.h"
#include "shell/ui/ui_geometry.h"
#include "vehicle/camera/car_camera.h"

namespace marvek {
namespace {

constexpr float kFadeRate = 2;  // 1/s
constexpr float kShareOfCanvasScale = 0.5f;

}  // namespace

void UpgradePoint::Init(Object& anchor) {
    active = true;
    point = anchor;
    carPos = Find<garage>("garage")->car;
    cam = FindWithTag("MainCamera");
    canvas = Find<Canvas>("Canvas");
    gu = Find<GarageUpgrades>("garageUpgrades");
    parent = Find("upPtsParent");
    Owner().SetParent(parent, Keep::LocalPose);
    rt = RectOf(Owner());

    lblUpgrade->SetText(U5::GetUpgradePointCaption(anchor.Name()));
    for (const Ref<UiImage>& image : images) {
        Object& picture = image->Owner();
        if (Contains(picture.Name(), "icon")) picture.SetActive(picture.Name() == "icon" + anchor.Name());
    }
    // The marker lies on the canvas, which is scaled already: as a scale of its own, this one would count twice and
    // make the markers crowd a large screen.
    scale = canvas->ScaleFactor() * kShareOfCanvasScale;
    // Divides out the parent's scale so that the marker ends up at `scale` on the screen: a canvas
    // factor of 2 gives a `scale` of 1, and under a parent scaled by 2 the local scale becomes
    // 0.5.
    Owner().SetLocalScale(Vec3(scale / parent->WorldScale().x));
    Follow();
}

void UpgradePoint::OnFrame() {
    if (!point) return;
    Follow();
    SetColor(goColor);
}

// Overwrites the position from the anchor, so whatever `Shift` added is gone after the next frame
// and has to be applied again. `worldRect` is measured last because it depends on the new
// position.
void UpgradePoint::Follow() {
    camDistance = Distance(cam->Position(), point->Position());
    camToCarDistance = Distance(cam->Position(), carPos->Position());
    rt->SetAnchoredPosition(CanvasExt::WorldToCanvas(*canvas, point->Position(), cam->Get<Camera>()));
    worldRect = RectTransformExtensions::GetWorldRect(*rt);
}

// The smallest rectangle around marker and caption. Corners (10, 10) to (30, 30) and (20, 5) to
// (60, 15) give a position of (10, 5) and a size of (50, 25).
Rect UpgradePoint::Footprint() const {
    const Rect caption = RectTransformExtensions::GetWorldRect(RectOf(textBack->Owner()));
    const Vec2 low = glm::min(worldRect.position, caption.position);
    return {low, glm::max(worldRect.Max(), caption.Max()) - low};
}

// Pixels become the parent's units first: 10 pixels under a scale of 2 move the anchored position
// by 5. `worldRect` is measured again so that `Footprint` and the tap test see the move.
void UpgradePoint::Shift(const Vec2& pixels) {
    rt->SetAnchoredPosition(rt->AnchoredPosition() + pixels / Vec2(parent->WorldScale()));
    worldRect = RectTransformExtensions::GetWorldRect(*rt);
}

void UpgradePoint::SetColor(const Color& color) {
    const auto fade = [](Graphic& graphic, const Color& goal) {
        graphic.color = Lerp(graphic.color, goal, kFadeRate * Time::Delta());
    };
    // Red borrows the alpha of `color`, so a selected marker still fades out when it is covered or
    // put away. The caption's background keeps the plain colour.
    const Color goal = selected ? Color(1, 0, 0, color.a) : color;
    for (const Ref<UiImage>& image : images) fade(*image, goal);
    for (const Ref<Label>& label : labels) fade(*label, goal);
    fade(*textBack, color);
}

void UpgradePoint::SetActive(bool show) {
    SetRaycastTarget(show);
    goColor = show ? frontColor : backColor;
    // With `ka_hidden` at 0 the goal is fully transparent for a front marker and a covered one
    // alike.
    goColor.a *= ka_hidden;
    active = show;
}

void UpgradePoint::SetRaycastTarget(bool touchable) {
    for (const Ref<UiImage>& image : images) image->touchable = touchable;
    for (const Ref<Label>& label : labels) label->touchable = touchable;
}

void UpgradePoint::OnClick() {
    // Must come before the next line, or this marker's own selection could be cleared along with
    // the rest.
    gu->UnselAllPoints();
    selected = true;
    if (active && point) gu->ButtonClick(point->Name());
}

void UpgradePointSelector::OnDrag(const PointerEvent& event) {
    LogInfo("{}", Owner().Name());
    LogInfo("OnDrag.delta=({:.2f}, {:.2f})", event.delta.x, event.delta.y);
    cam->AddMove(event.delta.x, event.delta.y);
}

void UpgradePointSelector::OnPointerUp(const PointerEvent& event) {
    if (event.dragging || event.cancelled) return;
    // Empty and inactive markers count as infinitely far. If there are no others, `min_element`
    // still returns the first entry, which may be empty, and for an empty list it returns the end;
    // both are tested below.
    const auto nearest = std::ranges::min_element(gu->points, {}, [&](const Ref<UpgradePoint>& marker) {
        return marker && marker->active ? Distance(marker->worldRect.Center(), event.position) : kInfinity;
    });
    if (nearest != gu->points.end() && *nearest) (*nearest)->OnClick();
}

COMPONENT(UpgradePoint) {
    FIELDS(lblUpgrade, textBack, images, labels, point, frontColor, backColor, goColor, ka_hidden, active, selected,
           scale, camDistance, camToCarDistance, worldRect);
    METHODS(OnClick, Unselect, Hide, Show);
}

COMPONENT(UpgradePointSelector) {
    FIELDS(cam, gu);
}

COMPONENT(GarageUpgradePointButton) {}

}  // namespace marvek
