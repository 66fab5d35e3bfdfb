#pragma once

#include "engine/scene/component.h"

/// What a part may do to the gearbox, the suspension and the body's weight and drag.
namespace marvek {

class UpgradeGearbox : public Component {
public:
    std::vector<float> new_gears;  ///< laid out like the car's own ratios
    float new_final_drive = 0;
    float new_shift_time = 0;

    std::vector<float> old_gears;
    float old_final_drive = 0;
    float old_shift_time = 0;
};

/// Springs and dampers for the front and the rear axle, and where the wheels then stand.
class UpgradeSuspension : public Component {
public:
    float suspension_travel = 0;
    float suspension_rate = 0;
    float bump_rate = 0;
    float rebound_rate = 0;
    float fast_bump_factor = 0;
    float fast_rebound_factor = 0;

    float delta_wheel_position = 0;  ///< raises the wheels into the body, m
    float drumvik_front_delta = 0;   ///< and lowers those of one axle again, for a rake
    float drumvik_back_delta = 0;
    float delta_forward_wheel_position_dx = 0;  ///< moves them inwards
    float delta_rear_wheel_position_dx = 0;
    float razval = 0;  ///< see `WheelSettings`
    float down = 0;
};

class UpgradeAero : public Component {
public:
    float cx_k = 1;
    float area_k = 1;

    void InstallAero(bool setup);
};

class UpgradeWeight : public Component {
public:
    float weight_minus = 0;  ///< kg
};

}  // namespace marvek
