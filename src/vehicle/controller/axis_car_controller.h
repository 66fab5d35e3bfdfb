#pragma once

#include "common/car_roles.h"
#include "engine/assets/resources.h"
#include "vehicle/controller/car_controller.h"
#include "vehicle/controller/roles.h"

namespace marvek {

class Material;
class Renderer;

/// What the touch controls write, and the names by which the input configuration reaches the car.
struct DriverControls {
    /// Tilting the device, the wheel on the screen, or two buttons.
    enum class SteerMode { smHyro, smRule, smButtons };

    static constexpr int kNoGear = -2;

    std::string throttleAxis = "Throttle";
    std::string brakeAxis = "Brake";
    std::string steerAxis = "Horizontal";
    std::string handbrakeAxis = "Handbrake";
    std::string clutchAxis = "Clutch";
    std::string shiftUpButton = "ShiftUp";
    std::string shiftDownButton = "ShiftDown";
    std::string startEngineButton = "StartEngine";

    bool throttle_pedal = false;
    bool brake_pedal = false;  ///< write it through `SetBrakePedal`
    int gearDelta = 0;         ///< one step up or down
    int NewGear = kNoGear;     ///< where the lever stands
    bool NeedSwitchLight = false;
    float veloLimit = 0;  ///< no throttle from this speed on, km/h; 0 for no limit

    SteerMode steerMode = SteerMode::smHyro;
    float steerK = 1;      ///< the car's steering gain
    float AccelForce = 1;  ///< and the player's
    float si = 0;          ///< the wheel on the screen, or the tilt, -1..1
    bool left_pressed = false;
    bool right_pressed = false;
    float si_left = 0;  ///< how far each button has turned the wheel, 0..1
    float si_right = 0;
};

/// The parts of a car that are shown, hidden and lit. Any of them may be missing.
struct CarFittings {
    using Renderers = std::vector<Ref<Renderer>>;
    using Objects = std::vector<Ref<Object>>;

    Renderers Inside_meshes;
    Renderers Outside_meshes;
    Objects Inside_Object;
    Objects OutSide_Object;
    Renderers LowPolyFar_ShowMesh;  ///< on another player's car, far away
    Renderers LowPolyFar_HideMesh;
    Renderers AllWheelsRenderers;  ///< these two are filled as wheels are fitted
    Renderers AllWheelsLowPolyRenderers;

    std::vector<Asset<Material>> lightMaterials;  ///< glow with the dashboard
    float LightMaterialsEmissionK = 1;
    std::vector<Asset<Material>> lightMaterials2;
    float LightMaterialsEmissionK2 = 1;
    Objects lightRenderers;
    Ref<Object> Spotlight;  ///< low beam
    Ref<Object> SpotlightFar;

    Ref<Object> Hands;
    Ref<Object> mirror;  ///< its first child holds the mirror's camera
    Ref<NumberPlate> licencePlate;
    float muffler_vol_in_car = 0;
    float muffler_vol_out_car = 0;

    void AddMeshRendererToAll(Ref<Renderer> renderer);
    void AddMeshLowPolyRendererToAll(Ref<Renderer> renderer);

protected:
    static void SetAllEnabled(const Renderers& renderers, bool enabled);
    static void SetAllActive(const Objects& objects, bool active);
};

/// The controller of every car in the game. Beside driving, it changes the view, the meshes that go with it and the
/// lights, and lets the driver out and in.
class AxisCarController : public CarController, public DriverControls, public CarFittings {
public:
    int lightMode = 0;        ///< off, side lights, low beam, high beam
    bool useHands = true;     ///< the player wants to see the driver's hands
    bool isPlayable = false;  ///< in a driving scene; anywhere else the car stands braked
    bool serverOnly = false;
    bool isFarEnoughToLowPoly = false;
    float sqrDistanceToMainCamera = 0;

    bool racerOut = false;
    Ref<DriverFigure> racer;
    Ref<Object> tr_racer;

    Ref<DriverCamera> cam;
    Ref<Object> mainCamTransfrom;
    Ref<Object> carcam;
    Ref<Object> camRotator;
    Ref<Object> camPivot;
    Ref<MufflerSound> sc;
    Ref<SignalLights> lc;
    Ref<GroundProbe> physics;

    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

    /// Prepares a car that has just been spawned.
    void Init();
    void CheckServerOnly();
    void SetupCarCamera();

    // Driving

    void GetInput(float& throttleIn, float& brakeIn, float& steerIn, float& handbrakeIn, float& clutchIn,
                  bool& startEngineIn, int& targetGear) override;
    void SetBrakePedal(bool pressed);

    // Lights

    void SetCarLight(bool dash, bool near, bool far);
    void UpdateLightFromMode();
    void SwitchLight();

    // Views

    void SwitchView();

    /// Shows or hides the meshes of the inside or of the outside.
    void SetMeshes(bool inside, bool enabled);
    void RefreshHands(bool inside);
    void CheckMufflerVolume();

    // The driver

    /// Lets the driver out, as figure number `manIndex`, or takes the driver back in.
    void ShowRacer(bool show, int manIndex);

    /// Where the driver gets out, and facing which way.
    Vec3 getPos0() const;
    Quat getRot0() const;

private:
    float ReadSteering();
    int ReadTargetGear();
    void RampButtonSteering();

    void SimpleSetMeshes(bool inside, bool enabled);
    void ShowOnly(bool inside);
    void ShowOutsideMeshes(bool show);
    void ChooseDetailByDistance();
    void ShowFromOutside();
    void SwitchMirrorOff();

    void SpawnFigure(int manIndex);
    void TellNetworkOfDriver();
};

}  // namespace marvek
