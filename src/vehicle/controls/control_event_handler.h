#pragma once

#include <map>

#include "engine/ui/graphics/image.h"
#include "engine/ui/pointer.h"
#include "vehicle/controls/control.h"

namespace marvek {

/// One element of the touch controls. It is clear and lets fingers through until `Control` loads it. How it looks is
/// in control_event_handler.cpp, and what fingers do to it in control_gestures.cpp.
class ControlEventHandler : public Component, public PressListener, public DragListener {
public:
    using ceType = ControlElement::ceType;

    /// What a finger on either half of the screen is for, on foot.
    enum class FingerControlKind { rotation, moving, empty };

    struct FingerDown {
        Vec2 pointerPos;
        FingerControlKind fingerControlKind = FingerControlKind::empty;
    };

    static constexpr Color TransparentColor{0, 0, 0, 0};
    static constexpr Color WhiteColor{1, 1, 1, 0};
    static constexpr Color BlackColor{0, 0, 0, 1};
    static constexpr Vec2 ScreenDefSize{806, 476};

    ceType eType = ceType::ceAccelerator;

    Ref<Control> c;
    Ref<UiRect> rt;
    Ref<UiImage> image;  ///< empty for an element that only stands for a setting
    bool awake = false;
    bool active = false;  ///< write it through `SetActive`
    bool pressed = false;
    float load_time = 0;
    float transparency = Control::kUsualOpacity;  ///< its opacity at rest
    int small_sizes = 0;
    float zoom = 1;
    Vec2 rr;              ///< size of the canvas
    Vec2 startSizeDelta;  ///< its size as authored
    Vec2 defSize;         ///< the same in pixels; for the H-shifter in canvas units
    float dx = 0;         ///< where it was last dragged, on its image
    float dy = 0;

    // The steering wheel. Angles are degrees.
    float maximumSteeringAngle = 0;
    float wheelAngle = 0;
    float wheelPrevAngle = 0;
    float a2 = 0;      ///< of the finger, from straight up
    Rect _rect;        ///< pixels, from its upper left corner
    Vec2 centerPoint;  ///< pixels

    // The H-shifter and the joystick
    Ref<UiRect> rt_handle;
    bool dragGear = false;
    Vec2 slits;  ///< how much of the shifter its slots span
    std::map<int, FingerDown> downPos;

    Ref<UiImage> chatBackImage;
    Ref<Object> qorAds;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override { Release(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    float DragThreshold() const override { return 0; }

    /// Lays it out for the active scheme, fades it in, and sets the car up for it.
    void LoadElement();

    /// Lays a loaded element out for the screen as it is now.
    void Place();

    /// Switching it off lets go of it. A `newTransparency` of 0 keeps the one that it has.
    void SetActive(bool bActive, float newTransparency = 0);

    /// Parks it off the screen until it is next loaded.
    void HideElement();

    void UpdateImageTransparency();
    void CheckAdForEvacuateIsLoaded();

    void UpdateRect();
    void ProcessDragRule(const Vec2& pixel);

    void GetGearboxHandle();
    void UpdateGear(int gear) { c->SelectGear(gear); }
    void ShowGearPos();
    void ShowHandlePos(float x01, float y01);
    void ShowManControlHandlePos(float x, float y);

    /// False, with (0, 0), when the image has no area on the screen.
    static bool GetPositionOnImage01(const UiImage& onImage, const Vec2& pixel, Vec2& point);
    static FingerControlKind FingerControlKindFromPosition(const Vec2& pixel);

    /// Where on the image the latest finger that is over it lies.
    Vec2 getTouchPos(bool& found) const;
    void DisplayLocalCorners() const;

private:
    bool Reacts() const { return active && c && c->active == 1; }
    Vec2 OnImage(const Vec2& pixel) const;

    void ReadZoom();
    void SetUpForType();
    void LoadTowTruck();
    void LoadKnob();
    void Paint();
    void ShowChatCooldown();
    void TurnWheel();
    void PutKnob(const Vec2& place);

    /// Ends whatever a finger holds, without the effect of a tap.
    void Release();
};

}  // namespace marvek
