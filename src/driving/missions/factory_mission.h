#pragma once

#include "driving/missions/factory_database.h"

namespace marvek {

class GameControl;
class MissionMeasure;

/// The mission that is being played, on a root. Its gates are the children "0", "1", ..., of which only the next shows.
class FactoryMission : public Component {
public:
    static constexpr float kConePenalty = 3;  ///< s
    static constexpr float kGrace = 2;        ///< a run that is too late goes on for this long before it fails, s
    static constexpr int kLastMission = 14;   ///< it unlocks the factory's racing car

    std::vector<Ref<Object>> nodes;
    int CurrentNode = -1;  ///< the gate to pass next; a template starts it at 0
    float time_from_begin = 0;

    float penalty_time = 0;  ///< s
    Ref<Object> arrow;
    Ref<FactoryDatabase> database;
    int mission_Number = 0;
    Ref<MissionMeasure> mm;
    Ref<GameControl> gc;
    bool speed_reached = false;
    bool completed = false;
    bool failed = false;

    void StartMission();
    void OnFrame() override;

    void CompleteNode(const Object& Completed_node);
    void SetActiveNode(int node, bool active);
    void HitPenaltyCone();

    void CompleteMission();
    void MissionFailed();
    void ExitToFactory();

    bool Decided() const { return completed || failed; }

private:
    bool AllGatesPassed() const { return CurrentNode == Count(nodes); }
    void JudgeAgainstClock(bool achieved, const MissionTarget& target);
    void JudgeSpeedOnWay(const MissionTarget& target);
    void PlaySound(std::string_view name) const;
};

/// A gate: a trigger that counts once.
class FactoryMissionNode : public Component {
public:
    bool completed = false;

    void OnTriggerEnter(Collider& other) override;
};

/// Costs time when the player hits it, once.
class PenaltyCone : public Component {
public:
    bool collided = false;

    void OnContactBegin(const Contact& contact) override;
};

}  // namespace marvek
