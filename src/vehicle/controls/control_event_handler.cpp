/*
 * Loads one touch element, places it, and repaints it every frame. LoadElement takes size and
 * opacity from the settings and the scheme, then lets the element's type configure the car, so the
 * choice of elements also decides the steering mode and the gearbox. After that OnFrame does the
 * work special to a type and lets go of any press once the element stops reacting. Paint derives
 * colour and touchability from `active`, `pressed`, `load_time` and `transparency`, so a change to
 * these shows by the next frame.
 */
#include "vehicle/controls/control_event_handler.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "engine/ui/widgets/input_field.h"
#include "shell/ads/qor_ads.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {
namespace {

using enum ControlElement::ceType;

constexpr float kSmallZoom = 0.75f;
constexpr Vec2 kSlotSpan{0.72f, 0.775f};
constexpr Vec3 kParked{-10000, -10000, 0};
constexpr Color kPressedColor{0.7f, 1, 0.7f, 1};

/// A new element comes in, shows in full for a moment, and sinks to `rest`.
float FadeOpacity(float age, float rest) {
    // With a rest of 0.3 the opacity is 0.5 at 0.5 s, full from 1 s to 1.5 s, about 0.77 at 2 s
    // and 0.3 at 3 s. The sink rate is one over the 1.5 s between the last two times, so changing
    // either time means changing the rate, or the opacity jumps at the end.
    constexpr float kFullFrom = 1, kSinksFrom = 1.5f, kRestsFrom = 3;  // s
    constexpr float kSinkRate = 0.666f;                                // 1/s
    if (age < kSinksFrom) return Clamp01(age / kFullFrom);
    return age < kRestsFrom ? 1 - kSinkRate * (1 - rest) * (age - kSinksFrom) : rest;
}

}  // namespace

void ControlEventHandler::OnCreate() {
    // LoadElement calls this too, so it can be reached more than once. A second pass would take
    // the zoomed size for the authored one, and a small element would shrink to 0.75 of 0.75.
    if (std::exchange(awake, true)) return;
    ReadZoom();

    if (eType == ceChat) {
        image = Owner().FindChild("imChatFront")->Get<UiImage>();
        chatBackImage = Get<UiImage>();
    } else if (eType != ceTilt && eType != ceAutomaticGearbox) {
        image = Get<UiImage>();
    }
    Paint();

    rt = RectOf(Owner());
    startSizeDelta = rt->SizeOffset();
    // PutKnob multiplies this into an anchored position, which is in canvas units, so the
    // shifter's size must stay free of the world scale.
    defSize = eType == ceGearboxAll ? startSizeDelta : startSizeDelta * Vec2(Owner().WorldScale());
}

void ControlEventHandler::ReadZoom() {
    small_sizes = ProtectedStore().GetInt("small_elements");
    zoom = small_sizes == 1 ? kSmallZoom : 1;
    // `defSize` stays at the authored size, so the zoom reaches the lever's travel through the
    // slots: 0.72 becomes 0.54 across when small.
    slits = kSlotSpan * zoom;
}

void ControlEventHandler::OnStart() {
    if (eType == ceEvacuate) qorAds = Find("QorAds");
}

void ControlEventHandler::LoadElement() {
    OnCreate();
    c = Owner().GetInParents<Control>();
    load_time = Time::Now();
    ReadZoom();

    // An element outside the scheme is not switched off here but keeps the `active` it came with.
    if (c->FilterElementWithActiveScheme(eType)) {
        rt->SetSizeOffset(startSizeDelta * zoom);
        SetActive(true, c->RestingOpacity());
        Place();
    }
    if (eType == ceEvacuate) LoadTowTruck();
    if (active) SetUpForType();
}

void ControlEventHandler::Place() {
    if (!c || !rt) return;
    rr = c->CanvasRect().Size();
    for (const ControlElement& element : c->Scheme().element) {
        if (element.type == eType) element.Place(*rt, rr, element.Anchor ? element.Anchor->Get<UiRect>() : nullptr);
    }
    // The wheel turns about its pivot, which therefore has to be its middle. UpdateRect comes last
    // because it takes the centre and size for drags from the final placement.
    if (eType == ceRule) {
        rt->SetPivot(Vec2(0.5f));
        UpdateRect();
    }
}

void ControlEventHandler::SetUpForType() {
    switch (eType) {
        case ceRule:
            // Drags are clamped to this, and Steer divides by the same lock, so full turn comes
            // out as exactly 1 or -1.
            maximumSteeringAngle = c->max_rule_angle;
            return c->SetScreenSteering();
        case ceTilt:
            return c->SetHyroSteering();
        case ceLeft:
        case ceRight:
            return c->SetButtonsSteering();
        case ceGearboxAll:
        case ceManControlArea:
            return LoadKnob();
        case ceAutomaticGearbox:
            LogInfo("<color=green>SetAutoGearbox</color>");
            return c->SetAutoGearbox();
        case ceIgnitionKey:
            return Owner().SetActive(!c->dt->electric);
        case ceChat:
            return Owner().SetActive(c->online);
        default:
            return;
    }
}

// The knob is the first child. It is switched on whether or not the scheme lists it, and its
// rectangle is kept because the parent moves it.
void ControlEventHandler::LoadKnob() {
    const Ref<ControlEventHandler> knob = Owner().Child(0).Get<ControlEventHandler>();
    knob->LoadElement();
    knob->SetActive(true);
    knob->Owner().SetActive(true);
    rt_handle = knob->rt;
}

// Runs after the scheme has switched the element on, and offline takes that back until a rewarded
// ad is loaded. Online no ad is asked for and the element stays as it was.
void ControlEventHandler::LoadTowTruck() {
    LogInfo("ControlElement.ceType.ceEvacuate is loading.1");
    if (c->online) return;
    SetActive(false);
    qorAds = Find("QorAds");
    CheckAdForEvacuateIsLoaded();
}

void ControlEventHandler::CheckAdForEvacuateIsLoaded() {
    if (!qorAds) return;
    const bool loaded = qorAds->Get<QorAds>()->RewardedIsLoaded();
    // Written directly, because SetActive takes an opacity of 0 to mean "keep the present one".
    transparency = loaded ? c->RestingOpacity() : 0;
    if (loaded != active) SetActive(loaded);
}

void ControlEventHandler::SetActive(bool bActive, float newTransparency) {
    // The car has to get its caUp, or a pedal held at this moment would stay down.
    if (!bActive) Release();
    active = bActive;
    if (image && newTransparency > 0) transparency = newTransparency;
    Paint();
}

void ControlEventHandler::HideElement() {
    Release();
    Owner().SetPosition(kParked);
}

void ControlEventHandler::UpdateImageTransparency() {
    if (image) image->color = WhiteColor.WithAlpha(transparency);
}

void ControlEventHandler::OnFrame() {
    // This also covers the whole set of controls being paused through `Control::active`, which
    // ends a press even though the finger is still down.
    if (!Reacts()) {
        Release();
    } else if (eType == ceRule) {
        TurnWheel();
    } else if (eType == ceChat) {
        ShowChatCooldown();
    } else if (eType == ceEvacuate && !c->online) {
        CheckAdForEvacuateIsLoaded();
    }
    Paint();
}

void ControlEventHandler::Paint() {
    if (!image) return;
    const bool fades = eType != ceManControlArea && eType != ceManControlHandle;
    // The joystick's area and knob skip the fade and stand at their resting opacity from the
    // start.
    const float alpha = fades ? FadeOpacity(Time::Now() - load_time, transparency) : transparency;
    image->color = Reacts() ? (pressed ? kPressedColor : WhiteColor).WithAlpha(alpha) : TransparentColor;

    // A finger on a knob is meant for the element that it lies on.
    image->touchable = active && !ControlElement::IsKnob(eType);
    // Must follow the colouring of the front image, whose alpha it copies so that both fade
    // together.
    if (!chatBackImage) return;
    chatBackImage->color = BlackColor.WithAlpha(image->color.a);
    chatBackImage->touchable = active;
}

void ControlEventHandler::ShowChatCooldown() {
    constexpr float kRefilled = 0.99f;
    // The front fills as the back empties: 6 s after a message they stand at 0.4 and 0.6. Typing
    // opens again above 0.99, a little before the full 15 s.
    image->fillAmount = Clamp01((Time::Now() - c->lastChatEnterTime) / Control::kChatCooldown);
    chatBackImage->fillAmount = 1 - image->fillAmount;
    c->input->SetEnabled(image->fillAmount > kRefilled);
}

void ControlEventHandler::DisplayLocalCorners() const {
    LogInfo("Local Corners");
    int index = 0;
    for (const Vec2& corner : rt->ScreenCorners()) LogInfo("Local Corner {} : ({}, {})", index++, corner.x, corner.y);
}

COMPONENT(ControlEventHandler) {
    FIELDS(eType, active, pressed, load_time, transparency, zoom, dx, dy, maximumSteeringAngle, wheelAngle, dragGear);
    METHODS(LoadElement, HideElement, UpdateImageTransparency, DisplayLocalCorners);
}

}  // namespace marvek
