/*
 * Checks where CarCamera puts itself and how it moves between views, with a simulated car on flat
 * ground. Each test sets a mode or asks for the next view, lets frames run, and compares the
 * camera with a mount, a height or a screen point. Flights and orbits take game time, so a check
 * only holds after enough driving.
 */
#include "vehicle/camera/car_camera.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "vehicle/car_test.h"

namespace marvek {
namespace {

// Stands in for a racer on foot, with a head 1.75 above its origin. While stationary is empty it
// offers no fixed camera point.
class TestWalker : public Component, public FollowedFigure {
public:
    std::optional<Vec3> stationary;

    Vec3 HeadPosition() const override { return Owner().Position() + kUp * 1.75f; }
    float AimHeight() const override { return 1; }
    float LongestCameraLag() const override { return 1.5f; }
    std::optional<Vec3> StationaryCameraPoint() const override { return stationary; }
};

COMPONENT(TestWalker) {}

class CarCameraTest : public CarTest {
protected:
    // The mounts are hung on the car between Place and the first Drive, so they are there when the
    // car starts. Every test begins after 2 s of settling.
    CarCameraTest() {
        camera = Spawn(R"({"name": "Cam", "components": {"Camera": {}, "CarCamera": {}}})").Get<CarCamera>();
        SpawnFlatGround();
        Place(kSaloon);
        Spawn(R"({"name": "Cameras", "children": [{"name": "CarCam", "position": [-0.35, 1.1, 0]}]})").SetParent(car);
        Spawn(R"({"name": "CamPivot", "children": [{"name": "CamRotator", "position": [0, 2, -6]}]})").SetParent(car);
        for (const char* name : {"CamP1", "CamP3"}) CreateObject(name, car).SetLocalPosition({-0.35f, 1.1f, 0});
        CreateObject("CamP2", car).SetLocalPosition({0, 2, -5});
        Drive(2);
    }

    void NextView() {
        camera->NeedSwitchView = true;
        Drive(1.1f);
    }

    Vec3 Position() const { return camera->Owner().Position(); }

    Ref<CarCamera> camera;
};

TEST_F(CarCameraTest, ViewsCycleThroughFlightsThatDropFurtherRequests) {
    EXPECT_TRUE(Near(Position(), car->FindChild("Cameras/CarCam")->Position(), 1e-3f));
    camera->NeedSwitchView = true;
    Drive(0.5f);
    EXPECT_NEAR(Position().z, -2.5f, 0.2f);
    // Asks again in mid-flight. Had that request been kept, the view would have moved on to
    // Rotator instead of stopping at Outside.
    NextView();
    EXPECT_EQ(camera->camMode, CameraMode::Outside);
    EXPECT_TRUE(Near(Position(), car->FindChild("CamP2")->Position(), 1e-3f));
    NextView();
    EXPECT_EQ(camera->camMode, CameraMode::Rotator);
    NextView();
    EXPECT_EQ(camera->camMode, CameraMode::InsideCar);
}

TEST_F(CarCameraTest, AtConstantSpeedTheCarStandsStillOnTheScreen) {
    NextView();
    AccelerateTo(100);
    // Resets the speed to 100 km/h before each frame and leaves the vertical part to the springs,
    // so that movement on the screen comes from the camera and not from a change of pace.
    const auto cruise = [this] { body->SetVelocity({0, body->Velocity().y, 100 / 3.6f}); };
    Drive(3, cruise);

    const auto onScreen = [this] { return Vec2(camera->Get<Camera>()->WorldToScreen(car->Position())); };
    Vec2 last = onScreen();
    float worst = 0;
    Drive(5, [&] {
        cruise();
        worst = std::max(worst, Distance(onScreen(), std::exchange(last, onScreen())));
    });
    EXPECT_LT(worst, 1);
    RecordProperty("worst_pixels", std::to_string(worst));
}

TEST_F(CarCameraTest, TheOrbitTurnsAndStaysBetweenItsHeights) {
    NextView();
    NextView();
    for (const auto& [key, height] : {std::pair("S", 4.0f), std::pair("W", 1.2f)}) {
        Input::Get().PostKey(key, true);
        Drive(4);
        Input::Get().PostKey(key, false);
        EXPECT_NEAR(Position().y, height, 0.1f);
    }
    // The orbit mount lies 6 behind the car, so a quarter turn moves that 6 from z to x.
    camera->AddMove(26, 0);
    Drive(4);
    EXPECT_NEAR(Position().x, -6, 0.5f) << "a quarter turn";
}

TEST_F(CarCameraTest, TheGarageOrbitSettlesOnItsRadiusAndHeights) {
    CreateObject("CarPos").SetPosition({10, 0, 0});
    CreateObject("CamStartPos").SetPosition({10, 9, -9});
    // The test car is too large for the orbit of an Oka, which would be widened to show it whole.
    camera->SetCarname("Vaz2106");
    camera->AwakeWithBackground();
    camera->camMode = CameraMode::GarageRotator;
    Drive(10, [this] { camera->GarageUpdate(); });
    // The orbit's centre is 0.4 above CarPos. The camera's start at x = 10 makes a sideways offset
    // the proof of circling.
    EXPECT_NEAR(Distance(Position(), {10, 0.4f, 0}), 5, 0.05f);
    EXPECT_THAT(Position().y, Between(1, 2.4f));
    EXPECT_GT(std::abs(Position().x - 10), 0.5f) << "it has circled by itself";

    camera->ChangeGCamMode(GarageCameraMode::UpgradeLook);
    Drive(2, [this] { camera->GarageUpdate(); });
    EXPECT_LT(camera->Get<Camera>()->WorldToViewport({10, 0.4f, 0}).x, 0.4f) << "it leaves room for the list";
}

TEST_F(CarCameraTest, FollowsTheFigureAndStopsShortOfAWall) {
    TestWalker& walker = CreateObject("walker").Add<TestWalker>();
    walker.Owner().SetPosition({20, 0, 0});
    driver->tr_racer = walker.Owner();
    camera->SwitchMode(CameraMode::LookAtRacer);
    Drive(0.1f);
    EXPECT_TRUE(Near(Position(), {20, 2, -3}, 0.01f));

    Spawn(R"({"position": [20, 2, -2.5], "components": {"BoxCollider": {}}})");
    // This point lies beyond the box, so the camera has to stop at z = -1.7, on the figure's side
    // of it.
    walker.stationary = {20, 2, -6};
    Drive(0.1f);
    EXPECT_TRUE(Near(Position(), {20, 2, -1.7f}, 0.01f));
}

}  // namespace
}  // namespace marvek
