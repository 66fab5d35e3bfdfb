#pragma once

#include "common/driving_roles.h"
#include "common/shell_roles.h"
#include "shell/utilities/game_tables.h"
#include "vehicle/controls/control_scheme.h"
#include "vehicle/controls/roles.h"

namespace marvek {

class AxisCarController;
class CarCamera;
class ControlEventHandler;
class Drivetrain;
class InputField;
struct SteeringWheelAngle;

/// The touch controls, on the object "Control" under a canvas. Its children are the elements, of which it shows and
/// lays out those of the player's scheme. Fingers and keys both reach the car through its operations, which are in
/// control_car.cpp.
class Control : public Component, public ControlFades {
public:
    using ceType = ControlElement::ceType;

    /// `caPressed` comes in each physics step between the other two.
    enum class ControlActionType { caDown, caUp, caPressed };

    static constexpr float kUsualOpacity = 0.3f;
    static constexpr float kUsualWheelLock = 540;  ///< degrees, for a car without a steering wheel
    static constexpr float kChatCooldown = 15;     ///< s

    std::vector<ControlScheme> shemes;
    Ref<InputField> input;
    Ref<Object> userMessagesContent;
    Ref<LoggedInUser> _g;
    Ref<Object> carIn;
    Ref<Object> carOut;
    Ref<Object> manControlArea;
    Ref<Object> manControlHandle;

    bool awake = false;  ///< activated, and not deactivated since
    int active = 0;      ///< elements react only while this is 1
    bool online = false;
    std::string scene;

    // The player's settings, as they were at activation
    int ActiveSchemeIndex = 0;
    float opacity = kUsualOpacity;
    float steering = 0;  ///< sensitivity of the wheel
    int hide_evacuator_message = 0;
    bool useHands = false;

    Ref<DrivingScene> gc;
    Ref<AxisCarController> ax;
    Ref<Drivetrain> dt;
    Ref<CarCamera> cam;
    Ref<SteeringWheelAngle> sw;
    Ref<HandCues> ha;
    float max_rule_angle = kUsualWheelLock;
    float lastChatEnterTime = 0;

    void OnFrame() override;

    void Activate(bool isActive);

    /// Builds the controls for the player's car. With no car there is only the way out.
    void LoadElementsForGame();
    void InitAx();
    void LoadSteering();

    /// Takes effect at the next load.
    void SetActiveSchemeIndex(int index);

    // Elements

    const ControlScheme& Scheme() const { return At(shemes, ActiveSchemeIndex); }
    float RestingOpacity() const { return opacity == 0 ? kUsualOpacity : opacity; }
    bool FilterElementWithActiveScheme(ceType type) const { return Scheme().Has(type); }
    UiRect& CanvasRect() const { return RectOf(*Owner().Parent()); }
    void ShowElementsFor(U5C::ceTypeToControl ctt);
    void ShowElementFor(Object& element, U5C::ceTypeToControl ctt);
    void UpdateElementsLoadTime() override;
    void SetAllCEActiveToFalse();

    // Leaving the car, the road and the scene

    /// Lets the driver out, or back in.
    void RacerSwitch();
    void Evacuate();
    void StartEvacuateAdwareTask();
    void ExitGame();

    // Chat

    void ChatEnter();
    void AddMessage(std::string_view message, bool second_check);
    void ClearRoomMessages();
    /// The lines that the chat shows, the oldest first.
    std::vector<std::string> ChatLines() const;
    void ShowPlayersForBanSelection() {}

    // Driving. With no car these do nothing.

    /// For the elements that act while they are held.
    void CallAction(ceType type, ControlActionType action);

    /// For the elements that act when they are tapped.
    void Tap(ceType type);

    void AcceleratorPressed(ControlActionType action);
    void BrakePressed(ControlActionType action);
    void SetIgnitionKey(bool key);
    void Steer(float angle);
    void StopSteer() { Steer(0); }
    float GetRuleAngle() const;
    void SwitchGear(int delta);

    /// Puts the H-shifter's lever there, and the car keeps to that gear.
    void SelectGear(int gear);
    void SwitchLight();
    void SwitchCamera();

    /// `stick` is -1..1 to the right and ahead.
    void Walk(const Vec2& stick);

    void SetScreenSteering();
    void SetHyroSteering();
    void SetButtonsSteering();
    void SetAutoGearbox();

private:
    std::vector<Ref<ControlEventHandler>> Elements() const;

    /// Those of the active scheme, in its order.
    std::vector<Ref<ControlEventHandler>> SchemeElements() const;
    void ShowOnlyExit();
    void ShowSetObjects(bool walking);

    Rect laidOutFor_;  ///< the canvas, in pixels
};

}  // namespace marvek
