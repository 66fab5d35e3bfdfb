/*
 * Referees the factory mission being played. StartMission gathers the scene's objects and creates
 * the display, whose MissionMeasure supplies time and speed; until then OnFrame does nothing.
 * Gates and cones report to the mission on their root, which moves on to the next gate or adds
 * penalty time. OnFrame judges these values against the mission's target until the run is
 * completed or failed.
 */
#include "driving/missions/factory_mission.h"

#include "driving/missions/mission_measure.h"
#include "driving/scene/game_control.h"
#include "engine/audio/audio_source.h"
#include "engine/core/numbers.h"
#include "engine/physics/contact.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/scenes/fader_ui.h"
#include "world/sky/weather.h"

namespace marvek {

void FactoryMission::StartMission() {
    LogInfo("FactoryMission.Start");
    mission_Number = ProtectedStore().GetInt(kNextMissionKey);
    arrow = Owner().FindChild("arrow_mission");
    database = Find<FactoryDatabase>("FactoryDatabase");
    gc = Find<GameControl>("GameControl");

    const Ref<Object> display = Instantiate("Factory/MissionMeasure", Find("Canvas"));
    display->SetName("MissionMeasure");
    mm = display->Get<MissionMeasure>();
    // The car comes from GameControl, so that and the database must be found before this.
    mm->Init(*gc->car, *this, *database);

    if (!nodes.empty()) nodes.front()->SetActive(true);
    // The weather does not change yet: it waits for the action that MissionMeasure invokes when
    // the car sets off.
    if (const auto weather = Get<QorWeather>())
        mm->mission_start_action.Add(*weather, [weather] { weather->Activate(); });
}

void FactoryMission::OnFrame() {
    // CompleteMission moves mission_Number on, perhaps past the last row, so a decided run must
    // not reach the lookup below.
    if (!mm || Decided()) return;
    const MissionTarget& target = database->Row(mission_Number).target;
    switch (target.missionTarget) {
        case MissionTarget::fmTime:
            return JudgeAgainstClock(AllGatesPassed(), target);
        case MissionTarget::fmSpeed:
            return JudgeAgainstClock(mm->result_maxspeed >= target.valueSpeed, target);
        case MissionTarget::fmMaxSpeedOnWay:
            return JudgeSpeedOnWay(target);
    }
}

// The time includes cone penalties. With a limit of 60 s, a goal met at 60 s wins, one met at 61 s
// does not, and the run fails at 62 s. A drive of 58 s with one cone counts as 61 s.
void FactoryMission::JudgeAgainstClock(bool achieved, const MissionTarget& target) {
    const float time = mm->result_maxtime;
    if (achieved && time <= target.valueTime) {
        if (target.missionTarget == MissionTarget::fmTime) {
            LogInfo("hey, need time:{}", FormatFloat(target.valueTime));
            LogInfo("hey, your time:{}", FormatFloat(time));
        }
        CompleteMission();
    } else if (time >= target.valueTime + kGrace) {
        MissionFailed();
    }
}

void FactoryMission::JudgeSpeedOnWay(const MissionTarget& target) {
    // Rounded as the display rounds it.
    if (RoundToInt(mm->result_maxspeed) >= RoundToInt(target.valueSpeed)) {
        // Stays set when the car slows down again, since the speed need not last until the final
        // gate. A speed of 199.6 counts as 200.
        speed_reached = true;
        mm->ReachSpeed();
    }
    if (!AllGatesPassed()) return;
    if (speed_reached) {
        CompleteMission();
    } else {
        MissionFailed();
    }
}

void FactoryMission::CompleteNode(const Object& Completed_node) {
    // Gates are named by their number, and one that is not next in turn is ignored.
    if (ParseInt(Completed_node.Name()) != CurrentNode) return;
    LogInfo("CompleteNode");
    SetActiveNode(CurrentNode, false);
    // After the last gate CurrentNode equals the number of nodes, which is what AllGatesPassed
    // tests: with three gates it goes from 2 to 3.
    if (++CurrentNode < Count(nodes)) SetActiveNode(CurrentNode, true);
    PlaySound("cone_complete_sound");
}

void FactoryMission::SetActiveNode(int node, bool active) {
    if (const Ref<Object> gate = Owner().FindChild(std::to_string(node))) gate->SetActive(active);
}

void FactoryMission::HitPenaltyCone() {
    PlaySound("cone_penalty_sound");
    // MissionMeasure adds the whole sum to its time at each physics step, so the clock jumps ahead
    // by 3 s.
    penalty_time += kConePenalty;
}

void FactoryMission::PlaySound(std::string_view name) const {
    database->Owner().FindChild(name)->Get<AudioSource>()->Play();
}

void FactoryMission::CompleteMission() {
    completed = true;
    // Compares the mission just completed and then moves on: completing mission 14 sets the flag
    // and stores 15 as the next one.
    if (mission_Number++ == kLastMission) ProtectedStore().SetBool("WtccOpened", true);
    ProtectedStore().SetInt(kNextMissionKey, mission_Number);
    gc->ShowCompleteFactoryMission();
}

// The stored mission number stays as it was, so the same mission remains the next to play.
void FactoryMission::MissionFailed() {
    if (completed) return;
    failed = true;
    gc->ShowMissionFailed();
}

void FactoryMission::ExitToFactory() {
    FadeToScene("factory");
}

void FactoryMissionNode::OnTriggerEnter(Collider& other) {
    // The tag is tested first, so that only the player's car can use up the gate. The exchange
    // then lets just its first collider through.
    if (other.Owner().Tag() != "Player" || std::exchange(completed, true)) return;
    Owner().Root().Get<FactoryMission>()->CompleteNode(Owner());
}

void PenaltyCone::OnContactBegin(const Contact& contact) {
    if (contact.other.Owner().Tag() != "Player" || std::exchange(collided, true)) return;
    Owner().Root().Get<FactoryMission>()->HitPenaltyCone();
}

COMPONENT(FactoryMission) {
    FIELDS(nodes, CurrentNode, time_from_begin, penalty_time, mission_Number, speed_reached, completed, failed);
    METHODS(SetActiveNode, HitPenaltyCone, CompleteMission, MissionFailed, ExitToFactory);
}

COMPONENT(FactoryMissionNode) {
    FIELDS(completed);
}

COMPONENT(PenaltyCone) {
    FIELDS(collided);
}

}  // namespace marvek
