/*
 * Checks how AxisCarController turns buttons, limits, lights and remote state into what the car
 * does and shows. Tests park or place a car, set the driver's fields directly, run frames and read
 * the result back from the driver, drivetrain, wheels or renderers. A field that must hold from
 * the start, such as netshadow, is set between Place and the first frame.
 */
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/describe.h"
#include "vehicle/car_test.h"
#include "vehicle/controller/modifier.h"

namespace marvek {
namespace {

// Reports one level whatever the point asked about, so a test can choose a height or kNoGround.
class LevelProbe : public Component, public GroundProbe {
public:
    float height = 0;
    float GetTerrainHeightUnderFeet(const Vec3&) const override { return height; }
};

COMPONENT(LevelProbe) {}

class ControllerTest : public CarTest {
protected:
    Ref<Renderer> AddMesh(const char* name) { return CreateObject(name, car).Add<MeshRenderer>(); }
};

TEST_F(ControllerTest, OutsideADrivingSceneTheCarStandsBrakedAndTakesNoInput) {
    DestroyNow(scene);
    // Ground and car share the 10 degree tilt, so an unbraked car would roll away down it.
    SpawnFlatGround(Euler(10, 0, 0));
    Place(kSaloon, Euler(10, 0, 0));
    driver->throttle_pedal = true;
    Drive(5);
    EXPECT_LT(Length(car->Position()), 0.2f);
    EXPECT_EQ(drivetrain->gear, drivetrain->neutral);
}

TEST_F(ControllerTest, ButtonsRampTheSteeringAndTheSpeedLimitCutsTheThrottle) {
    Park(kSaloon);
    driver->steerMode = AxisCarController::SteerMode::smButtons;
    driver->steerK = 1;
    driver->left_pressed = true;
    Drive(1);
    EXPECT_NEAR(driver->steering, -0.8f, 0.03f);
    driver->left_pressed = false;
    Drive(0.5f);
    EXPECT_EQ(driver->steering, 0);

    driver->veloLimit = 30;
    driver->throttle_pedal = true;
    Drive(10);
    EXPECT_NEAR(Kmh(), 30, 2);
}

TEST_F(ControllerTest, KeysDoNotReachTheCarPastTheTouchControls) {
    Park(kSaloon);
    for (const char* key : {"W", "Up", "Space", "E"}) Input::Get().PostKey(key, true);
    Drive(0.5f);
    EXPECT_EQ(driver->throttleInput + driver->handbrakeInput, 0);
    EXPECT_EQ(drivetrain->gear, drivetrain->neutral);
    EXPECT_FALSE(drivetrain->startEngine);
}

TEST_F(ControllerTest, TheMouseControllerTakesOverWhenItIsChosen) {
    Park(kSaloon);
    const Ref<CarDynamics> dynamics = car->Get<CarDynamics>();
    dynamics->SetController("mouse");
    // This second call must leave the mouse in charge. On a screen 1280 wide, x = 960 is halfway
    // from the centre to the right edge: (960 - 640) / 640 = 0.5.
    dynamics->SetController("joystick");
    Input::Get().Post(MouseEvent{.position = {960, 100}});
    Drive(0.1f);
    EXPECT_FALSE(driver->Enabled());
    EXPECT_EQ(axles->frontAxle.leftWheel->steering, 0.5f);
}

TEST_F(ControllerTest, LightsCycleThroughFourModes) {
    Park(kSaloon);
    driver->lightRenderers = {CreateObject("Dash", car), {}};
    driver->Spotlight = CreateObject("Near", car);
    driver->SpotlightFar = CreateObject("Far", car);
    // The digits stand for the dash, near and far lights. The fourth press puts all three out.
    for (const std::string_view lit : {"100", "110", "101", "000"}) {
        driver->NeedSwitchLight = true;
        game.Frame();
        EXPECT_EQ(fmt::format("{:d}{:d}{:d}", driver->lightRenderers[0]->Active(), driver->Spotlight->Active(),
                              driver->SpotlightFar->Active()),
                  lit);
    }
}

TEST_F(ControllerTest, ARemoteCopyIsNotSimulatedAndGoesLowPolyBeyond30Metres) {
    Object& camera = CreateObject("Cam");
    Place(kSaloon);
    driver->netshadow = true;
    for (const Ref<Wheel>& wheel : axles->allWheels) wheel->netshadow = true;
    driver->Inside_meshes = {AddMesh("cabin")};
    driver->Outside_meshes = {AddMesh("body")};
    driver->LowPolyFar_ShowMesh = {AddMesh("far body")};
    driver->AddMeshRendererToAll(AddMesh("old wheel"));
    driver->AddMeshRendererToAll(AddMesh("wheel"));
    driver->AddMeshLowPolyRendererToAll(AddMesh("far wheel"));
    // Leaves a dead reference in the driver's list, which switching the meshes must survive.
    DestroyNow(car->FindChild("old wheel"));

    const auto shownFrom = [&](float distance) {
        camera.SetPosition({distance, 0, 0});
        Drive(0.1f);
        std::vector<std::string> names;
        for (const auto& mesh : car->GetAllInChildren<MeshRenderer>()) {
            if (mesh->Enabled()) names.push_back(mesh->Owner().Name());
        }
        return names;
    };
    EXPECT_THAT(shownFrom(31), testing::ElementsAre("far body", "far wheel"));
    EXPECT_THAT(shownFrom(29), testing::ElementsAre("body", "wheel"));
    // No ground was spawned here, so a simulated car would have fallen.
    EXPECT_EQ(car->Position(), Vec3());
    EXPECT_EQ(drivetrain->rpm, 0);
}

TEST_F(ControllerTest, TheDriverStepsOutOntoTheGroundOrStaysLevelWithoutAny) {
    AddFile("Props/man1.template.json", "{}");
    LevelProbe& ground = CreateObject("MarvekPhysics").Add<LevelProbe>();
    Park(kSaloon);
    driver->Outside_meshes = {AddMesh("racer")};

    // With ground at 0.4 the figure stands at 0.4; with none the expected height is 0, the car's
    // own level.
    for (const float height : {0.4f, GroundProbe::kNoGround}) {
        ground.height = height;
        driver->ShowRacer(true, 99);
        // A copy of the reference, kept to see that the figure itself is gone after
        // ShowRacer(false, 0) and one frame.
        const Ref<Object> figure = driver->tr_racer;
        EXPECT_TRUE(Near(figure->Position(), {-1.25f, std::max(height, 0.0f), 0}, 0.05f));
        EXPECT_TRUE(Near(figure->Forward(), -kRight, 0.02f));
        driver->SetMeshes(false, true);
        EXPECT_FALSE(driver->Outside_meshes[0]->Enabled());

        driver->ShowRacer(false, 0);
        game.Frame();
        EXPECT_FALSE(figure);
    }
}

TEST_F(ControllerTest, TheArcaderShortensASlideAndLeavesNothingBehind) {
    float worst[2] = {};
    for (const bool helped : {false, true}) {
        // Both runs start from a fresh car at rest. The same spin of 2.5 rad/s at 80 km/h then
        // starts the slide, and worst keeps the largest sideslip under the index helped.
        Park(kSaloon);
        car->Add<Arcader>().SetEnabled(helped);
        AccelerateTo(80);
        body->SetAngularVelocity({0, 2.5f, 0});
        Drive(0.6f, [&] { worst[helped] = std::max(worst[helped], Sideslip()); });
    }
    EXPECT_LT(worst[true], 0.8f * worst[false]);

    // The last pass left it enabled, so switching it off here has to restore the centre of mass
    // and the grip setting.
    car->Get<Arcader>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(body->CenterOfMass().y, kSaloon.centreY);
    EXPECT_EQ(axles->allWheels[0]->gripVelo, 0);
}

}  // namespace
}  // namespace marvek
