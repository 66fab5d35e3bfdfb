#pragma once

#include "common/shell_roles.h"
#include "engine/core/clock.h"
#include "vehicle/camera/followed_figure.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {

/// What the garage's orbit looks at: the car, its parts, the car among others, the driver, the driver's head, the
/// paint.
enum class GarageCameraMode { Look, UpgradeLook, CarLook, ManLook, ManLookHead, PaintLook };

/// The player's camera, on the object "Cam". It takes its places from fixed children of the car, so each car brings
/// its own views. The views of the road are in car_camera.cpp, and the garage's orbit in car_camera_garage.cpp.
class CarCamera : public Component, public DriverCamera, public OrbitCamera {
public:
    Ref<AxisCarController> ax;
    bool inited = false;

    float dx = 0;  ///< the player's turning of an orbit, which dies away
    float dy = 0;
    float y = 0;  ///< height above the car in the orbit view, m

    Vec3 wantPos;
    Vec3 look_target;
    float curDistance = 0;        ///< how far the camera trails `wantPos`, m
    float lastVeloMagnitude = 0;  ///< m/s

    GarageCameraMode garageMode = GarageCameraMode::Look;
    float car_size = 5;  ///< the orbit's radius for the car on show, m
    float garage_start_time = 0;
    Vec3 CarPos;
    Vec3 goPoint;  ///< the camera's place on the orbit
    bool up_blocked = false;
    bool down_blocked = false;
    Vec3 gGamRotateAround;
    float gCamMaxRadius = 5;
    Vec3 gCamLookPoint;
    Vec2 gCamLookUpSide;       ///< moves the aim right and up, m
    float looklerp_speed = 1;  ///< 1/s

    void OnStart() override;
    void OnLateFrame() override;

    void Init(AxisCarController& car) override;
    void SwitchMode(CameraMode mode) override;
    void UpdateRotator() override;
    void AddMove(float right, float up) override;
    void SetToP1();

    /// Puts the camera at `target`, less a lag that grows as the car gains speed, and eases it towards `look_target`.
    void CamProcessTarget(const Vec3& target, float springForce, float max_distance, bool setRotation);

    void AwakeWithBackground();

    /// For a background that arrives when the camera may already have a car.
    void SetUpForBackground();

    void SetCarname(std::string_view name);
    void ChangeGCamMode(GarageCameraMode mode);

    /// One frame of the garage's orbit.
    void GarageUpdate();
    void GarageUpdateCam();

    static Vec3 RotatePointAroundPivot(const Vec3& point, const Vec3& pivot, const Vec3& angles) {
        return RotateAround(point, pivot, Euler(angles));
    }

private:
    void SitInside();
    void Chase();
    void Orbit();
    void FlyOut();
    void FlyToOrbit();
    void FlyIn();
    void FollowFigure();
    float SwingClearOfCar() const;
    void LookThroughFigure();

    float FlightTime() const { return Time::SinceSceneLoad() - SwitchViewTime; }
    void FlyBetween(const Object& from, const Object& to, float longestLag, bool turn);
    void AimAboveCar();
    void ShowCarFrom(bool inside);
    void StartBehindFigure(float distance);
    void StopShortOfObstacles(const Vec3& wanted);
    void AddKeys(const Vec2& step);
    /// Gives the orbit's radius, m, and moves the point it looks at, for what the preset shows.
    float FrameGarageView(Vec3& lookPoint) const;

    Ref<Object> carcam;  ///< the driver's eye
    Ref<Object> CamP1;   ///< where flights leave and enter the car
    Ref<Object> CamP2;   ///< the chase view
    Ref<Object> CamP3;   ///< where a drive begins
    Ref<Object> camPivot;
    Ref<Object> camRotator;
    Ref<Object> carTr;
    Ref<Rigidbody> playerRb;
    Ref<FollowedFigure> rc;
    Ref<GaragePages> _g;
    float figureSwing_ = 0;  ///< how far round from behind the figure it stands, degrees
};

}  // namespace marvek
