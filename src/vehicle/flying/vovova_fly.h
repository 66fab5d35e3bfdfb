#pragma once

#include "common/car_roles.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {

/// Makes a car hover and fly, by moving its object. The car's wheels need `vovova_mode` and its body no gravity.
class VovovaFly : public Component {
public:
    /// Other players see the real car only when this player flies it.
    static constexpr int kTrueOwnerId = 53;

    Ref<Object> exterior;
    Ref<Object> allNeon;
    std::vector<Ref<Object>> trueObjects;  ///< the rest of the real look
    Ref<Object> chicken;                   ///< what they see instead

    float power = 0;   ///< the throttle, smoothed: 0..1
    float height = 0;  ///< that it makes for above the ground, m
    bool hasGround = false;
    Vec3 ground;     ///< under the car
    Vec3 direction;  ///< the level part of its forward axis

    void OnStart() override;
    void OnFrame() override;

    /// The car's height above `ground`, m.
    float delta() const { return Owner().Position().y - ground.y; }

private:
    void ProbeGround();
    void Fly(float seconds);
    void Turn(float seconds);
    void ShowRemoteLook();

    Ref<AxisCarController> controller_;
    Ref<Drivetrain> drivetrain_;
    Ref<CarOwner> netPlayer_;
    LayerMask layerMask_ = 0;
};

}  // namespace marvek
