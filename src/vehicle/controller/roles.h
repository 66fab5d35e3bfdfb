#pragma once

#include "engine/scene/object.h"

/// What the game's controller needs of the camera, the car's fittings and the driver.
namespace marvek {

class AxisCarController;

enum class CameraMode {
    InsideCar,
    FlyOutside,
    Outside,
    OutSideMoveToRotator,
    Rotator,
    FlyInside,
    LookAtRacer,
    RacerFPS,
    GarageRotator,
    Dynamometr,
};

/// The player's camera, on the scene's object "Cam". The car decides when its view changes.
class DriverCamera {
public:
    CameraMode camMode = CameraMode::InsideCar;
    bool NeedSwitchView = false;  ///< asks the car for the next view
    float SwitchViewTime = 0;     ///< when the last change began, s since the scene was loaded

    virtual void Init(AxisCarController& car) = 0;
    virtual void SwitchMode(CameraMode mode) = 0;

    /// One frame of the player's turning of the orbit view.
    virtual void UpdateRotator() = 0;

protected:
    ~DriverCamera() = default;
};

/// The car's sound, on its root: the exhaust is louder from outside.
struct MufflerSound {
    float mufflerVolume = 0;

protected:
    virtual ~MufflerSound() = default;
};

/// The car's lamps, on its root.
class SignalLights {
public:
    virtual void SideLights(bool show) = 0;
    virtual void BrakeLights(bool show) = 0;

protected:
    ~SignalLights() = default;
};

/// The steering wheel in the cockpit, anywhere under the car. Degrees, positive to the right.
struct SteeringWheelAngle {
    float maxSteeringAngle = 270;
    float current_steering_angle = 0;

protected:
    virtual ~SteeringWheelAngle() = default;
};

/// The driver on foot.
class DriverFigure {
public:
    /// Called once, on a new figure that stands beside `car`. `remote` is set for another player's.
    virtual void StepOutOf(Object& car, bool remote) = 0;

protected:
    ~DriverFigure() = default;
};

}  // namespace marvek
