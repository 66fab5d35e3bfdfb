#pragma once

#include <array>

#include "engine/render/material.h"
#include "garage/upgrades/upgradable.h"
#include "vehicle/controller/axis_car_controller.h"

namespace marvek {

/// Runs the player's car up through its revs on the bench, draws its torque and power, and stores their peaks for the
/// garage. On the object "Dynamometer". A new run is a new load of the scene.
class Dynamometer : public Component {
public:
    Asset<Material> screen_material;  ///< its texture is the empty graph
    Ref<Object> cam1;                 ///< the view of the run
    Ref<Object> cam2;                 ///< and of the result
    float time_to_rev = 15;           ///< the longest run, s, and the bench's resistance

    std::string CarName;
    Ref<Object> car;
    Ref<Upgradable> u;
    Ref<Drivetrain> dt;
    Ref<AxisCarController> ax;

    bool test_finish = false;
    float test_finish_time = 0;  ///< scene time

    /// Torque, N·m, and power, hp, by thousandths of `gr_max_rpm`. The engine may run a little beyond that.
    std::array<int, 1100> nm{}, ps{};
    /// The peaks, which the graph raises by its headroom once the run is over, and their engine speeds, rpm.
    int nm_cur = 0, nm_min = 0, nm_max = 1, nm_max_rpm = 0;
    int ps_cur = 0, ps_min = 0, ps_max = 1, ps_max_rpm = 0;
    int gr_max_rpm = 0;  ///< the end of the graph's engine-speed axis, rpm

    Asset<Texture> srcTex;
    Asset<Texture> destTex;

    void OnCreate() override;
    void OnFrame() override;

    void LoadPlayerCar();
    void BuildGraph();
    void SaveMeasuredParams() const;
    void RestoreTexture() const;

    void Exit() const { LeaveFor("garage"); }
    void Reload() const { LeaveFor("dynamometer"); }
    void LeaveFor(std::string scene) const;

private:
    void CoupleCar();
    bool RunIsOver() const;
    void TakeSample();
    void ShowReading() const;
    void Finish();
    void MoveCamera() const;
    void LabelEngineSpeeds(Bitmap& graph) const;
};

/// One of the bench's four rollers, which takes the place of a driven wheel.
class QorWheelSensor : public Component {
public:
    std::string WheelName;
    Ref<Object> support;  ///< named "dyno_support"; turns with the hub

    void SetWheel(Object& car);
};

class ExitDynoClick : public Component {
public:
    std::string levelName;

    void OnClick() const;
};

}  // namespace marvek
