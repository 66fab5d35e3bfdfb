#pragma once

#include "driving/missions/factory_mission.h"
#include "engine/scene/event.h"
#include "engine/ui/graphics/label.h"

namespace marvek {

class Drivetrain;

/// A mission's clock and speedometer. The clock starts when the car first stirs in a forward gear.
class MissionMeasure : public Component {
public:
    Ref<Label> laSpeed, laTime, laWait;
    Event<> mission_start_action;

    bool inited = false;
    Ref<Object> car;
    Ref<Drivetrain> dt;
    Ref<FactoryMission> fm;
    Ref<FactoryDatabase> fd;
    std::string lang = "EN";

    bool started = false;
    float start_time = 0;       ///< scene time
    float result_maxspeed = 0;  ///< the present speed, km/h
    float result_maxtime = 0;   ///< with penalties, s

    void Init(Object& playerCar, FactoryMission& fmis, FactoryDatabase& fdb);

    /// Turns the speed green.
    void ReachSpeed();

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

private:
    void StartRun();
};

}  // namespace marvek
