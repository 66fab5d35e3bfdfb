/*
 * Runs the on-screen controls: which elements are shown, when they are placed, and what getting
 * out, evacuating, leaving and chatting do. LoadElementsForGame is the way in for a drive: it
 * activates the controls, looks up the car, shows the set of elements for driving and loads those
 * of the active scheme. The references that InitAx finds are then shared by the other methods, and
 * any of them may be null, for instance when the scene has no player's car.
 */
#include "vehicle/controls/control.h"

#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/store/stored_range.h"
#include "engine/ui/widgets/input_field.h"
#include "shell/ads/qor_ads.h"
#include "shell/graphics/marvek_settings.h"
#include "shell/messages/user_message.h"
#include "shell/scenes/fader_ui.h"
#include "shell/ui/scheme_picker.h"
#include "shell/utilities/chat_rules.h"
#include "shell/utilities/u5.h"
#include "vehicle/camera/car_camera.h"
#include "vehicle/controls/control_event_handler.h"
#include "vehicle/controls/msg_evacuator.h"
#include "vehicle/stored_steering.h"

namespace marvek {
namespace {

using U5C::ceTypeToControl;

constexpr float kUsualSensitivity = 0.33f;
constexpr float kUsualFieldOfView = 60;

// The first entry of mans decides for all: if its template cannot be loaded, carOut stays hidden
// while driving and RacerSwitch does nothing.
bool HasDriverFigure() {
    return TryLoad<Template>(fmt::format("Props/{}", U5C::mans[0])) != nullptr;
}

Ref<RoomConnection> FindRoom() {
    return FindRole<RoomConnection>("MarvekNetworkManager");
}

}  // namespace

void Control::Activate(bool isActive) {
    if (!isActive) {
        awake = false;
        for (const auto& element : Elements()) element->HideElement();
        return;
    }
    // Settings are read only on the change from inactive to active. While the controls stay
    // active, LoadSteering and SetActiveSchemeIndex bring in later changes.
    if (awake) return;

    if (U5::IsOnline()) {
        LogInfo("Activate.IsOnline");
        online = true;
        UpdateElementsLoadTime();
    }
    active = 1;
    opacity = GetFloatWithin(ProtectedStore(), "opacity", 0, 1, kUsualOpacity);
    scene = SceneName();
    ActiveSchemeIndex = StoredControlScheme();
    hide_evacuator_message = ProtectedStore().GetInt("hide_evacuator_message");
    LoadSteering();
    awake = true;
    // Set one whole cooldown back, so that counted from here it has already run out.
    lastChatEnterTime = Time::Now() - kChatCooldown;
    LogInfo("Control.ActiveSchemeIndex={}", ActiveSchemeIndex);
}

void Control::LoadSteering() {
    steering = StoredSteering(kUsualSensitivity);
}

void Control::SetActiveSchemeIndex(int index) {
    StoreControlScheme(index);
    // Read back instead of taken from index, so the scheme in use is the one that the next
    // activation will load.
    ActiveSchemeIndex = StoredControlScheme();
}

// Looks everything up afresh, so it has to be called again once the player's car is another one.
// Without a car, ax and dt become null, while cam is found independently.
void Control::InitAx() {
    gc = FindRole<DrivingScene>("GameControl");
    const Ref<Object> car = gc ? gc->PlayerCar() : nullptr;
    ax = car ? car->Get<AxisCarController>() : nullptr;
    dt = car ? car->Get<Drivetrain>() : nullptr;
    cam = Find<CarCamera>("Cam");
}

void Control::LoadElementsForGame() {
    Activate(true);
    InitAx();
    // Noted before the elements are loaded, so OnFrame places them again only once the canvas
    // differs from this.
    laidOutFor_ = CanvasRect().ScreenRect();
    if (!ax) return ShowOnlyExit();

    sw = ax->Owner().GetInChildren<SteeringWheelAngle>(Search::All);
    max_rule_angle = sw ? sw->maxSteeringAngle : kUsualWheelLock;
    // This also gives the handlers their reference to this Control, which is therefore set before
    // LoadElement runs below.
    ShowElementsFor(ceTypeToControl::cttCar);
    for (const auto& element : SchemeElements()) {
        element->SetActive(false);
        element->LoadElement();
    }
    ax->Init();
    useHands = ProtectedStore().GetInt("hands", 1) > 0;
    ha = useHands && ax->Hands ? ax->Hands->Get<HandCues>() : nullptr;
}

void Control::ShowOnlyExit() {
    SetAllCEActiveToFalse();
    for (const auto& element : SchemeElements()) {
        // SchemeElements covers just the active scheme, so the exit is loaded only if that scheme
        // contains it.
        if (element->eType == ceType::ceExit) element->LoadElement();
    }
}

void Control::OnFrame() {
    const Rect canvas = CanvasRect().ScreenRect();
    // The exchange is skipped while the controls are inactive, so a canvas that changes in that
    // time is still noticed in the first active frame.
    if (!awake || std::exchange(laidOutFor_, canvas) == canvas) return;
    for (const auto& element : SchemeElements()) element->Place();
}

std::vector<Ref<ControlEventHandler>> Control::Elements() const {
    std::vector<Ref<ControlEventHandler>> elements;
    for (const Ref<Object>& child : Owner().Children()) {
        // Only direct children are looked at. Deeper elements, such as the gearbox handle, need
        // handling of their own.
        if (const auto element = child->Get<ControlEventHandler>()) elements.push_back(element);
    }
    return elements;
}

std::vector<Ref<ControlEventHandler>> Control::SchemeElements() const {
    const auto all = Elements();
    std::vector<Ref<ControlEventHandler>> used;
    // The result follows the scheme's order, not that of the children. A type without an element
    // adds nothing, and several elements of one type are all taken.
    for (const ControlElement& wanted : Scheme().element) {
        std::ranges::copy_if(all, std::back_inserter(used), [&](const auto& one) { return one->eType == wanted.type; });
    }
    return used;
}

void Control::ShowElementsFor(ceTypeToControl ctt) {
    for (const auto& element : Elements()) ShowElementFor(element->Owner(), ctt);
    // The handle lies one level below what Elements returns. It must exist and carry a
    // ControlEventHandler, as both are used without a test.
    ShowElementFor(*Owner().FindChild("imGearbox/imGearboxHandle"), ctt);
    // For cttGame the buttons for getting in and out and the walking controls stay as they are.
    if (ctt != ceTypeToControl::cttGame) ShowSetObjects(/*walking=*/ctt == ceTypeToControl::cttMan);
}

void Control::ShowElementFor(Object& element, ceTypeToControl ctt) {
    ControlEventHandler& handler = *element.Get<ControlEventHandler>();
    if (!handler.c) handler.c = this;
    const bool inSet = U5C::ControlElementIsFor(static_cast<int>(handler.eType), ctt) == ctt;
    handler.SetActive(inSet && FilterElementWithActiveScheme(handler.eType));
}

void Control::ShowSetObjects(bool walking) {
    for (const Ref<Object>& object : {carIn, manControlArea, manControlHandle}) object->SetActive(walking);
    carOut->SetActive(!walking && HasDriverFigure());
}

void Control::UpdateElementsLoadTime() {
    for (const auto& element : Owner().GetAllInChildren<ControlEventHandler>(Search::All)) {
        element->load_time = Time::Now();
    }
}

void Control::SetAllCEActiveToFalse() {
    // With the knobs, which would otherwise stay on the screen alone.
    for (const auto& element : Owner().GetAllInChildren<ControlEventHandler>(Search::All)) element->SetActive(false);
}

void Control::RacerSwitch() {
    if (!ax || !cam || !HasDriverFigure()) return;
    // The camera's mode is the record of whether the driver is on foot, so no separate flag has to
    // be kept in step with it.
    const bool getsOut = cam->camMode != CameraMode::LookAtRacer && cam->camMode != CameraMode::RacerFPS;
    const int manIndex = ProtectedStore().GetInt("manIndex");
    if (getsOut) {
        // The figure appears before the camera turns to it; on the way back the camera leaves
        // first and the figure is hidden after.
        ax->ShowRacer(true, manIndex);
        cam->SetToP1();
        cam->SwitchMode(CameraMode::LookAtRacer);
    } else {
        cam->SwitchMode(CameraMode::FlyOutside);
        ax->ShowRacer(false, manIndex);
    }
    ShowElementsFor(getsOut ? ceTypeToControl::cttMan : ceTypeToControl::cttCar);
    ax->SetMeshes(/*inside=*/true, false);
    ax->SetMeshes(/*inside=*/false, true);
}

void Control::Evacuate() {
    if (!gc) return;
    // Online the car is put back at once. Offline the ad task comes first, either directly or by
    // way of the message, depending on the setting read at activation.
    if (U5::IsOnline()) return gc->RestorePlayer();
    if (hide_evacuator_message > 0) return StartEvacuateAdwareTask();
    Instantiate("GUI/msgEvacuator", Owner().Parent())->Get<MsgEvacuator>()->ShowMessage(*this);
}

void Control::StartEvacuateAdwareTask() {
    LogInfo("{}: StartEvacuateAdwareTask()", FormatFloat(Time::Now()));
    // The car is restored only when the task completes. The callback uses gc untested, so gc must
    // be set by then.
    if (const auto ads = Find<QorAds>("QorAds")) ads->StartTask(Completion([this] { gc->RestorePlayer(); }));
}

void Control::ExitGame() {
    if (const auto settings = Find<MarvekSettings>("MarvekSettings")) settings->SaveDetailLevel();
    // An online game is left through its room and starts no fade here. Offline, factory mode
    // returns to the factory, and everything else, a missing gc included, goes to the garage.
    if (U5::IsOnline()) {
        SetAllCEActiveToFalse();
        if (const auto room = FindRoom()) room->ExitRoom();
    } else if (gc && gc->InFactoryMode()) {
        FadeToScene("factory");
    } else {
        if (const Ref<Camera> camera = Camera::Main()) camera->fieldOfView = kUsualFieldOfView;
        FadeToScene("garage");
    }
}

void Control::ChatEnter() {
    const std::string line = input->Text();
    input->SetTextSilently({});
    if (line.empty()) return;
    // A line that fails the check is shown in the local list but not sent, and it does not restart
    // the cooldown. The false is needed because AddMessage would otherwise drop the line for the
    // same reason.
    if (!U5::IsValidChatMessage(line)) return AddMessage(line, /*second_check=*/false);

    lastChatEnterTime = Time::Now();
    if (const auto room = FindRoom(); room && _g) room->SendChatLine(_g->UserId(), line);
}

void Control::AddMessage(std::string_view message, bool second_check) {
    if (second_check && !U5::IsValidChatMessage(message)) return;
    Instantiate("GUI/UserMessage", userMessagesContent)->Get<UserMessage>()->Init(std::string(message));
}

std::vector<std::string> Control::ChatLines() const {
    std::vector<std::string> lines;
    if (!userMessagesContent) return lines;
    for (const Ref<Object>& row : userMessagesContent->Children()) {
        // Rows without a message or its text are skipped, so there may be fewer lines than rows.
        if (const auto message = row->Get<UserMessage>(); message && message->text)
            lines.push_back(message->text->Text());
    }
    return lines;
}

void Control::ClearRoomMessages() {
    // Unlike ChatLines, this needs userMessagesContent to be set.
    for (const Ref<Object>& row : userMessagesContent->Children()) Destroy(row);
}

COMPONENT(Control) {
    FIELDS(shemes, input, userMessagesContent, _g, carIn, carOut, manControlArea, manControlHandle);
    FIELDS(awake, active, online, scene, ActiveSchemeIndex, opacity, steering, hide_evacuator_message, useHands,
           max_rule_angle, lastChatEnterTime);
    METHODS(Activate, LoadElementsForGame, InitAx, LoadSteering, SetActiveSchemeIndex, ShowElementsFor,
            UpdateElementsLoadTime, SetAllCEActiveToFalse, RacerSwitch, Evacuate, StartEvacuateAdwareTask, ExitGame);
    METHODS(ChatEnter, AddMessage, ClearRoomMessages, ShowPlayersForBanSelection);
    type.Property("chatLines", &Control::ChatLines);
    METHODS(CallAction, AcceleratorPressed, BrakePressed, SetIgnitionKey, Steer, StopSteer, SwitchGear, SelectGear,
            SwitchLight, SwitchCamera, SetScreenSteering, SetHyroSteering, SetButtonsSteering, SetAutoGearbox);
}

}  // namespace marvek
