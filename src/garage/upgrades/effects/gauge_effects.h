#pragma once

#include "engine/scene/component.h"

/// What a part may do to the instruments. The factors and angles are those of `DashBoard`.
namespace marvek {

class DashBoard;

/// Hands the speed and the revs to the needles of another cluster.
class SwitchDash : public Component {
public:
    Ref<DashBoard> db;
    Ref<Object> new_speedo_arrow, new_tacho_arrow;
    float new_RPMfactor = 0, new_speedoFactor = 0, new_speedoAngle = 0, new_tachoAngle = 0;

    Ref<Object> old_speedo_arrow, old_tacho_arrow;
    float old_RPMfactor = 0, old_speedoFactor = 0, old_speedoAngle = 0, old_tachoAngle = 0;

    void RememberOldDashboardValues();
    void SetNewValuesToDashBoard();
    void ReturnOldValuesToDashboard();
};

/// A second tachometer.
class UpgradeTacho : public Component {
public:
    Ref<Object> tacho_needle;
    float tacho_needle_start_angle = 0;
    float RPMFactor = 0;
};

class UpgradeBoostGauge : public Component {
public:
    Ref<Object> boost_arrow;
    float start_angle_boost_arrow = 0;
    float boost_arrow_factor = 0;
};

}  // namespace marvek
