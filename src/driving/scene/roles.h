#pragma once

#include "engine/scene/object.h"

/// What the driving scene's controller needs of the things that only some scenes hold.
namespace marvek {

/// On "Factory/FactoryDatabase".
class MissionTable {
public:
    virtual bool HasMission(int number) const = 0;
    virtual std::string CarFor(int number) const = 0;
    virtual std::string Briefing(int number, bool english) const = 0;
    virtual void ApplyCarSettings(int number, Object& car) = 0;

protected:
    ~MissionTable() = default;
};

/// On "Factory/FactoryMission" + its number.
class Mission {
public:
    virtual void StartMission() = 0;

protected:
    ~Mission() = default;
};

/// On the object "RaceLights" of an online race.
class StartLights {
public:
    virtual void Activate() = 0;

protected:
    ~StartLights() = default;
};

}  // namespace marvek
