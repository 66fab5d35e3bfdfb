#pragma once

#include "engine/assets/template.h"
#include "engine/scene/component.h"

namespace marvek {

/// In the protected store: the mission to play next. It is one past the last when all are done.
inline constexpr std::string_view kNextMissionKey = "FactoryMission";

struct MissionTarget {
    enum fmTarget {
        fmTime,          ///< pass all gates within the time
        fmSpeed,         ///< reach the speed within the time
        fmMaxSpeedOnWay  ///< reach the speed before the last gate, however long it takes
    };

    int missionTarget = fmTime;
    float valueTime = 0;   ///< s
    float valueSpeed = 0;  ///< km/h

    static void Describe(Description<MissionTarget>& type);
};

struct FactoryMissionDescription {
    MissionTarget target;
    std::string level;  ///< the scene
    std::string description_en, description_ru;
    std::string sucess_ru, sucess_en;
    std::string failed_ru, failed_en;
    std::string car;
    float day_time = 11;
    std::string material;  ///< under "Materials/Factory/", in place of the body's paint
    bool automaticGeartbox = false;
    float custom_cx = 0;  ///< above 0, the car's drag coefficient
    std::vector<Asset<Template>> add_objects;
    int addMass = 0;         ///< kg
    float mass_move_up = 0;  ///< m

    static void Describe(Description<FactoryMissionDescription>& type);
};

/// The factory's missions in the order in which they are played. Its children are their two sounds.
class FactoryDatabase : public Component {
public:
    std::vector<FactoryMissionDescription> missions;

    bool HasMission(int mission) const { return HasIndex(missions, mission); }
    const FactoryMissionDescription& Row(int mission) const { return At(missions, mission); }

    /// For a car that has just been placed.
    void ApplyCarSettings(int mission, Object& car) const;
};

}  // namespace marvek
