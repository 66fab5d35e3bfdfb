/*
 * Takes one eye through the camera presets and compares its place and direction with the car's.
 * The preset is chosen through CarCamerasController, by SetCamera or the C key, and its effect is
 * read from the eye's pose and from CarCameras after frames have run.
 */
#include "engine/input/input.h"
#include "vehicle/camera/car_cameras_controller.h"
#include "vehicle/car_test.h"

namespace marvek {
namespace {

class CarCamerasTest : public CarTest {
protected:
    CarCamerasTest() {
        Park(kSaloon);
        CreateObject("Fixed_Camera_Driver_View", car).SetLocalPosition({-0.3f, 1.1f, 0});
        CreateObject("Fixed_Camera_1", car).SetLocalPosition({0, 1, 2});
        presets->SetCamera(CarCamerasController::kChase, car, true);
    }

    void PressC() { game.Run("key C down\nkey C up"); }
    Vec3 Offset() const { return car->PointToLocal(eye.Position()); }

    // Made before the constructor body runs, so the eye exists while Park settles the car. It must
    // stay above camera and presets, which are taken from it.
    Object& eye = Spawn(R"({"position": [0, 50, 0], "components": {"CarCameras": {}, "CarCamerasController": {}}})");
    Ref<CarCameras> camera = eye.Get<CarCameras>();
    Ref<CarCamerasController> presets = eye.Get<CarCamerasController>();
};

TEST_F(CarCamerasTest, TheKeyGoesRoundSevenViewsThatEachFollowTheMovingCar) {
    // Scales the chase view with the car: a wheelbase of 2.5 would give a length of 4, and so an
    // offset of 3 up and 6 back.
    const float length = 1.6f * kSaloon.wheelbase;
    const struct {
        Vec3 offset;
        bool looksAtCar;
    } views[] = {
        {{0, 0.75f * length, -1.5f * length}, true},
        {{-0.3f, 1.1f, 0}, false},
        {{0, 4, -8}, true},
        {{0, 1, 2}, false},
        {{0, 1, 2}, false},  // this car has no second mount
        {{-4, 2, 0}, true},
        {{-3.6f, 1.8f, 0}, true},
    };
    AccelerateTo(60);
    for (const auto& [offset, looksAtCar] : views) {
        SCOPED_TRACE(presets->i);
        Drive(2);
        // The car coasts through all seven views; were it to stop, following it would prove
        // nothing.
        EXPECT_GT(Kmh(), 15);
        EXPECT_TRUE(Near(Offset(), offset, 0.25f));
        EXPECT_LT(Angle(eye.Forward(), looksAtCar ? car->Position() - eye.Position() : car->Forward()), 18);
        PressC();
    }
    EXPECT_EQ(presets->i, CarCamerasController::kChase);
}

TEST_F(CarCamerasTest, TheMapStaysAboveTheCarAndIgnoresTheKey) {
    presets->SetCamera(CarCamerasController::kMap, car, false);
    car->SetEulerAngles({0, 40, 0});
    eye.SetPose({0, 50, 0}, Euler(80, 0, 0));
    PressC();
    driver->throttle_pedal = true;
    Drive(3);
    EXPECT_TRUE(Near(eye.Position(), {car->Position().x, 50, car->Position().z}));
    EXPECT_LT(Angle(eye.Rotation(), Euler(80, car->EulerAngles().y, 0)), 0.1f);
}

TEST_F(CarCamerasTest, TheDriversHeadDoesNotJoltOnEnteringButNodsUnderBraking) {
    AccelerateTo(80);
    Drive(1);
    presets->SetCamera(CarCamerasController::kDriver, car, false);
    Drive(0.2f, [&] { ASSERT_LT(Length(camera->deltaMovement), 0.005f); });
    driver->brake_pedal = true;
    Drive(1);
    EXPECT_GT(camera->deltaPitchAngle, 0.1f);
}

TEST_F(CarCamerasTest, TheMouseSwingsAndZoomsTheOrbitWithinItsLimits) {
    presets->SetCamera(CarCamerasController::kOrbit, car, false);
    // The first place gives a starting point and the second a movement of 90 across and 500 along
    // the other axis, far enough to run into yMaxLimit. The wheel likewise overshoots distanceMax.
    for (const Vec2& place : {Vec2(100, 600), Vec2(190, 100)}) {
        Input::Get().Post(MouseEvent{.position = place});
        game.Frame();
    }
    Input::Get().Post(WheelEvent{-100});
    Drive(2);
    EXPECT_LT(Angle(eye.Rotation(), Euler(camera->yMaxLimit, 90, 0)), 1);
    EXPECT_NEAR(Length(Offset()), camera->distanceMax, 0.01f);
}

}  // namespace
}  // namespace marvek
