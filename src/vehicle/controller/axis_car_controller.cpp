/*
 * Sets a car up, runs its work for each frame and switches its lights. `OnStart` and `Init` both
 * look up the lights, the ground probe and the camera, then choose which meshes show. After that a
 * car with `netshadow` set only picks its level of detail, while the others answer view requests,
 * ramp the button steering and turn the rotator camera. All light changes end in `SetCarLight`,
 * which also reads `brake_pedal`, so the lamps agree with the pedal.
 */
#include "vehicle/controller/axis_car_controller.h"

#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/utilities/u5.h"
#include "vehicle/stored_steering.h"

namespace marvek {

void AxisCarController::OnStart() {
    CarController::OnStart();
    lc = Get<SignalLights>();
    sc = Get<MufflerSound>();
    physics = FindRole<GroundProbe>("MarvekPhysics");
    SetupCarCamera();
    CheckServerOnly();

    AccelForce = StoredSteering(1);
    useHands = ProtectedStore().GetBool("hands", true);
    isPlayable = static_cast<bool>(Find("GameControl"));
    // Until the lever is moved, this value lets `ReadTargetGear` start from the gear that is
    // already in.
    NewGear = kNoGear;

    if (netshadow) {
        // Forces do not move a kinematic body, so the local simulation cannot push this car away
        // from the pose it is given.
        body->SetKinematic(true);
        ShowOnly(false);
        if (const Ref<Object> hands = Owner().FindChild("handsMesh")) hands->SetActive(false);
    } else if (cam) {
        cam->Init(*this);
    }
}

void AxisCarController::Init() {
    // Emptied before `ShowOnly` below goes through it; wheels enter the list again through
    // `AddMeshRendererToAll`.
    AllWheelsRenderers.clear();
    lc = Get<SignalLights>();
    physics = FindRole<GroundProbe>("MarvekPhysics");
    SetupCarCamera();
    CheckServerOnly();

    const bool remote = online && netshadow;
    // The choice by distance runs only with `netshadow`, so nothing later in this class would hide
    // the far meshes on the player's own car.
    if (!remote) SetAllEnabled(LowPolyFar_ShowMesh, false);
    ShowOnly(!remote);
    // This leaves `lightMode` alone, so the next `SwitchLight` steps on from the stored mode.
    SetCarLight(false, false, false);

    if (Find("GameControl")) {
        carcam = Owner().FindChild("Cameras/CarCam");
        camRotator = Owner().FindChild("CamPivot/CamRotator");
        camPivot = Owner().FindChild("CamPivot");
    }
    if (licencePlate) licencePlate->Init(online, netshadow);
}

void AxisCarController::CheckServerOnly() {
    // The flag is only ever raised here, so a value set beforehand survives.
    if (U5::IsServerOnly()) serverOnly = true;
}

void AxisCarController::SetupCarCamera() {
    mainCamTransfrom = Find("Cam");
    cam = FindRole<DriverCamera>("Cam");
}

void AxisCarController::OnFrame() {
    if (isPlayable) CarController::OnFrame();
    // Returning here keeps such a car from answering a view request, which is a flag on the camera
    // and not on the car.
    if (netshadow) return ChooseDetailByDistance();

    if (cam && cam->NeedSwitchView) SwitchView();
    RampButtonSteering();
    if (cam && cam->camMode == CameraMode::Rotator) cam->UpdateRotator();
}

void AxisCarController::OnLateFrame() {
    // Outside a driving scene the lines below run again on each late frame, so a pedal released in
    // between is pressed again.
    if (isPlayable) return;

    // No input is read here, so the pedal alone would not reach the wheels.
    accelKey = false;
    brake_pedal = true;
    brakeInput = 1;
}

void AxisCarController::SetBrakePedal(bool pressed) {
    brake_pedal = pressed;
    if (lc) lc->BrakeLights(pressed);
}

void AxisCarController::SwitchLight() {
    constexpr int kLightModes = 4;
    // Steps 0, 1, 2, 3 and back to 0.
    lightMode = (lightMode + 1) % kLightModes;
    UpdateLightFromMode();
}

void AxisCarController::UpdateLightFromMode() {
    // Mode 2 gives the dashboard with the low beam, mode 3 the dashboard with the high beam; the
    // two beams are never on together.
    SetCarLight(lightMode > 0, lightMode == 2, lightMode == 3);
}

void AxisCarController::SetCarLight(bool dash, bool near, bool far) {
    const auto glow = [&](const std::vector<Asset<Material>>& materials, float strength) {
        for (const Asset<Material>& material : materials) {
            if (material) material->SetFloat("_EmissionLM", dash ? strength : 0);
        }
    };
    if (!netshadow) {  // cars of one model share these, and only the player's own dashboard is ever seen
        glow(lightMaterials, LightMaterialsEmissionK);
        glow(lightMaterials2, LightMaterialsEmissionK2);
    }
    SetAllActive(lightRenderers, dash);
    if (Spotlight) Spotlight->SetActive(near);
    if (SpotlightFar) SpotlightFar->SetActive(far);

    // The camera may not have existed at the earlier lookups, so each light change tries again
    // while it is missing.
    if (!cam) SetupCarCamera();
    if (lc) {
        lc->SideLights(near || far);
        lc->BrakeLights(brake_pedal);
    }
}

COMPONENT(AxisCarController) {
    type.Extends<CarController>();
    FIELDS(throttleAxis, brakeAxis, steerAxis, handbrakeAxis, clutchAxis, shiftUpButton, shiftDownButton,
           startEngineButton, throttle_pedal, brake_pedal, gearDelta, NewGear, NeedSwitchLight, veloLimit, steerMode,
           steerK, AccelForce, si, left_pressed, right_pressed, si_left, si_right);
    FIELDS(Inside_meshes, Outside_meshes, Inside_Object, OutSide_Object, LowPolyFar_ShowMesh, LowPolyFar_HideMesh,
           lightMaterials, LightMaterialsEmissionK, lightMaterials2, LightMaterialsEmissionK2, lightRenderers,
           Spotlight, SpotlightFar, Hands, mirror, licencePlate, muffler_vol_in_car, muffler_vol_out_car);
    FIELDS(lightMode, useHands, isPlayable, serverOnly, isFarEnoughToLowPoly, racerOut, tr_racer);
    METHODS(Init, SetBrakePedal, SetCarLight, UpdateLightFromMode, SwitchLight, SwitchView, SetMeshes, RefreshHands,
            CheckMufflerVolume, ShowRacer);
}

}  // namespace marvek
