#pragma once

#include "vehicle/simulation/drivetrain.h"
#include "vehicle/simulation/wheel.h"

/// Models that stretch between moving points of a car. One that lacks a point stays where it is. Lengths are metres.
namespace marvek {

/// A live axle, modelled along x.
class AxleModel : public Component {
public:
    Ref<Object> wheel1;  ///< the left hub
    Ref<Object> wheel2;

    float model_default_width = 0;
    float wheels_x_distance = 0;

    void OnStart() override;
    void OnFrame() override;
};

/// A drive shaft, modelled along z about its middle.
class CardanModel : public Component {
public:
    Ref<Drivetrain> dt;
    Ref<Wheel> wheel1, wheel2;
    Ref<Object> tr_from, tr_to;
    float rotation_direction = 1;
    bool use_dinamic_scale = false;  ///< grows with the distance between its ends
    float scaleK = 1;

    float rot_angle = 0;  ///< whole turns
    float model_default_length = 0;
    float wheels_x_distance = 0;  ///< between its ends, at the start

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
};

/// A coil spring, modelled along z from its foot, and turned so that it stands upright.
class SpringModel : public Component {
public:
    Ref<Object> jointUp, jointDown;

    float model_default_height = 0;
    float actual_joints_distance = 0;
    Vec3 startScale{1};

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace marvek
