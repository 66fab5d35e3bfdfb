#pragma once

#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/roles.h"

namespace marvek {

/// Turns its object with the steering.
class SteeringWheel : public Component, public ControllerFollower, public SteeringWheelAngle {
public:
    bool rotateAroundY = false;  ///< and not about z

    float v = 0;  ///< the model's angle, degrees
    Ref<AxisCarController> ax;

    void OnStart() override;
    void OnFrame() override;
    void FollowController(Ref<CarController>, Ref<AxisCarController> axis) override { ax = axis; }

private:
    void TurnAboutZ(float target);
    void TurnAboutY(float target);

    float turnedTo_ = 0;  ///< about y; unlike the angle that is read back, it may pass half a turn
};

}  // namespace marvek
