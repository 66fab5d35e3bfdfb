#pragma once

#include "engine/render/text/text_mesh.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/roles.h"

namespace marvek {

/// The instrument cluster, on a child of the car's root. A needle turns about its z axis by the angles below, in
/// degrees. Any needle or text may be missing, and tuning parts change these settings at any time.
class DashBoard : public Component, public ControllerFollower {
public:
    enum class SpeedoMeterType { RigidBody, Wheel };
    enum class Unit { Kmh, Mph };

    Ref<Object> tachoMeterNeedleOnBoard;
    float RPMFactor = 3.5714f;        ///< for each 10 rpm
    float tachoMeterNeedleAngle = 0;  ///< at 0 rpm
    bool use_tacho_arrow_limit = false;
    float tachometer_arrow_speed_limit = 0;  ///< the angle of the needle's stop

    Ref<Object> tachoMeterNeedleOnBoard2;
    float RPMFactor2 = 0;
    float tachoMeterNeedleAngle2 = 0;

    Ref<Object> speedoMeterNeedleOnBoard;
    SpeedoMeterType speedoMeterType = SpeedoMeterType::RigidBody;
    float speedoMeterFactor = 0;       ///< for each km/h
    float speedoMeterNeedleAngle = 0;  ///< at rest
    bool use_double_section_speedometer = false;
    float second_section_speed_start = 0;  ///< km/h; below it the next factor holds
    float speedoMeterFactor_first_section = 0;
    bool use_speed_arrow_limit = false;
    float speedometer_arrow_speed_limit = 0;  ///< km/h

    Ref<Object> boost_gauge_arrow;
    float boost_gauge_arrow_start = 0;
    float boost_gauge_factor = 0;  ///< for each bar

    Ref<Object> digitalSpeedoOnBoard;
    Unit digitalSpeedoUnit = Unit::Kmh;
    Ref<Object> digitalGearOnBoard;
    std::string GearBoxPrefix;

    float factor = 0;           ///< from m/s to the digital speed's unit
    float absVelo = 0;          ///< m/s
    float speedoMeterVelo = 0;  ///< at the needle, km/h
    float digitalSpeedoVelo = 0;
    float actualtachoMeterNeedleAngle = 0;
    float actualtachoMeterNeedleAngle2 = 0;
    float actualspeedoMeterNeedleAngle = 0;
    float boost_gauge_arrow_actual = 0;

    Ref<Drivetrain> drivetrain;
    Ref<AxisCarController> ax;
    Ref<CarController> carController;
    Ref<TextMesh> textMeshSpeed;
    Ref<TextMesh> textMeshGear;

    void OnStart() override;
    void OnFrame() override;
    void FollowController(Ref<CarController> active, Ref<AxisCarController>) override { carController = active; }

private:
    void ShowRevs();
    void ShowSpeed();
    void ShowGear();
    void ShowBoost();
    float SpeedoMeterTravel(float kmh) const;
};

}  // namespace marvek
