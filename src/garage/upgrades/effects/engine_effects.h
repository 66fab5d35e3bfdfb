#pragma once

#include <span>

#include "engine/scene/component.h"
#include "vehicle/simulation/roles.h"

/// What a part may do to the engine.
namespace marvek {

/// Stretches `curve`, or takes that back. Each of `factors` is (rpm factor, torque factor, percent of the top rpm).
/// A point exactly on an inner one gets the factors of both sides, and taking back is exact only when no rpm has moved.
void ScalePowerCurve(std::span<Vec2> curve, std::span<const Vec3> factors, bool setup);

/// Reshapes the power curve.
class UpgradeEngine : public Component {
public:
    std::vector<Vec3> perfomance_k;  ///< see `ScalePowerCurve`
    bool new_volume = false;
    float engine_v = 1;  ///< litres

    void InstallEngineUpgrade(Object& part, bool setup);
};

/// Replaces the power curve.
class NewPerfomance : public Component {
public:
    std::vector<Vec2> perfomance;
    std::vector<Vec2> old_perfomance;
};

/// Lighter moving parts.
class UpgradeLPack : public Component {
public:
    float k_engine_enercia = 1;
};

class UpgradeNozzles : public Component {
public:
    int nozzle_count = 0;
    int nozzle_perfomance = 0;
    int old_nozzle_count = 0;
    float old_nozzle_perfomance = 0;
};

/// An engine control unit: moves the speed limit, and raises the boost.
class UpgradeECU : public Component {
public:
    float new_velo_limit_kmh = 0;
    float default_limit_kmh = 0;
    float boost_factor = 1;
    bool turbo_graph_update = false;  ///< for a turbo with a curve of its own, which the part must require first
    float boost_k = 1;
};

class UpgradeTurbo : public Component, public TurboCurve {
public:
    float maxPressure = 0;                        ///< bar
    float engine_capacity_for_3000rpm_start = 0;  ///< the litres that spool it at 3000 rpm
    bool custom_graph = false;                    ///< follows `RPM_Pressure` instead
    float spool_speed = 2;
    float turbo_loss = 0;
    float turbo_sound_k = 1;
    float old_turbo_k = 1;
};

class UpgradeMuffler : public Component {
public:
    Ref<Object> sound;  ///< has an audio source
    float sound_volume = 0;
};

/// Marks a snorkel. It is the part's kind that moves the intake.
class UpgradeSnorkel : public Component {
public:
    Ref<Object> SnorkelIntake;
};

class UpgradeEngineSound : public Component {};

}  // namespace marvek
