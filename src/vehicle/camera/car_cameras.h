#pragma once

#include "vehicle/simulation/car_dynamics.h"

namespace marvek {

/// A plain chase camera for the desktop and for test scenes. The game's own is `CarCamera`.
class CarCameras : public Component {
public:
    enum class Cameras { SmoothLookAt, MouseOrbit, FixedTo, Map };

    Cameras mycamera = Cameras::SmoothLookAt;
    Ref<Object> target;   ///< the car, or a mount on it
    Ref<Object> mtarget;  ///< the car

    float distance = 10;  ///< m
    float height = 2.5f;  ///< m
    float yawAngle = 0;
    float pitchAngle = -2.5f;   ///< degrees on a mount; for `SmoothLookAt`, m from `height` to where it aims
    float rotationDamping = 3;  ///< 1/s
    float heightDamping = 2;    ///< 1/s

    bool dampFixedCamera = false;        ///< on a mount, it sways as a head does
    bool mouseOrbitFixedCamera = false;  ///< and the mouse turns it
    bool driverView = false;

    float xSpeed = 10;  ///< degrees for a unit of the mouse's axis
    float ySpeed = 10;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 4;
    float distanceMax = 30;
    float mouseDamping = 10;  ///< 1/s

    float x = 0;  ///< the yaw and pitch that the mouse has given
    float y = 0;
    Vec3 deltaMovement;  ///< the sway, along the car's axes, m
    float deltaPitchAngle = 0;

    void OnStart() override { mtarget = target; }
    void OnPhysicsStep() override;
    void OnLateFrame() override;

    /// Takes one turn off an angle beyond ±360 before it clamps.
    static float ClampAngle(float angle, float min, float max);

private:
    void Chase();
    void Orbit();
    void Ride();
    void LookDown();
    void ReadMouse();

    Vec3 velocity_;  ///< of the last step, along the car's axes
};

}  // namespace marvek
