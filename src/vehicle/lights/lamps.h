#pragma once

#include "engine/render/material.h"
#include "vehicle/controller/car_controller.h"
#include "vehicle/simulation/roles.h"

/// The lamps that look after themselves.
namespace marvek {

/// Raises a material's "_Intensity" by about 1 while the car brakes, as a filament warms. On the car's root.
class BrakeLights : public Component, public ControllerFollower {
public:
    Asset<Material> brakeLights;

    float startValue = 0;
    float intensityValue = 0;
    Ref<CarController> carController;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void FollowController(Ref<CarController> active, Ref<AxisCarController>) override { carController = active; }
};

/// Shows an object while a reverse gear is in. On the car's root.
class ReverseLights : public Component {
public:
    Ref<Object> glow;

    void OnStart() override { drivetrain_ = Get<Drivetrain>(); }
    void OnFrame() override;

private:
    Ref<Drivetrain> drivetrain_;
};

/// Pop-up headlamps, which open for either beam. A movement that has begun is finished first.
class MovingCarLights : public Component {
public:
    enum class Mode { Closed, Opening, Open, Closing };

    Ref<Object> movingFrontLights;
    Ref<Object> mflPosClosed, mflPosOpened;
    Ref<Object> lightsFar, lightNear;

    Mode mode = Mode::Closed;
    float switchModeTime = 0;

    void OnFrame() override;
    void SwitchMode(Mode newMode);

private:
    void Swing(const Object& from, const Object& to, Mode atTheEnd);
};

}  // namespace marvek
