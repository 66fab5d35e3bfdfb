/*
 * Runs a lock's program, a list of steps that unlock, lock, open and close its doors. A switch,
 * from the key or through DoActionAtPos, only starts the clock and sets isPlaying; RunSteps,
 * called each frame, then runs the step at actionPos once actionEndTime has passed. Commands in
 * the list move actionPos, pause the program or end it, and the handle's label follows the
 * position.
 */
#include "online/doors/lock.h"

#include "common/room_roles.h"
#include "engine/assets/template.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "online/doors/network_id.h"
#include "online/doors/screen_handle_ui.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

constexpr std::string_view kHandleTemplate = "GUI/screenHandle";
constexpr std::string_view kSwitchKey = "B";

struct StepName {
    std::string_view english, russian;
};

/// By step, for the plain actions.
constexpr StepName kStepNames[] = {
    {"UNLOCK", "ОТПЕРЕТЬ ЗАМОК"},
    {"LOCK", "ОТКРЫТЬ ЗАМОК"},  // as players have always seen it
    {"CLOSE", "ЗАКРЫТЬ"},
    {"OPEN", "ОТКРЫТЬ"},
};

void UnlockDoors(Lock& lock) {
    for (const Ref<Door>& door : lock.doors) {
        if (door) door->locked = false;
    }
}

// A lock only refuses new moves: a door already on its way still finishes, since Door::OnFrame
// does not look at locked.
void LockDoors(Lock& lock) {
    for (const Ref<Door>& door : lock.doors) {
        if (door) door->locked = true;
    }
}

void CloseDoors(Lock& lock) {
    for (const Ref<Door>& door : lock.doors) {
        if (door) door->CloseDoor();
    }
}

// A door that is still locked ignores this, so a program has to unlock before it opens.
void OpenDoors(Lock& lock) {
    for (const Ref<Door>& door : lock.doors) {
        if (door) door->OpenDoor();
    }
}

// Counts from the command's own position when it follows a plain step: in OPEN, pause, CLOSE, back
// 3, the last stands at 3 and returns to 0, where the program waits for the next switch.
template <int Steps>
void GoBack(Lock& lock) {
    lock.actionPos -= Steps;
    lock.isPlaying = false;
}

/// What each step does besides timing the next one.
struct Step {
    float Door::*duration;  ///< of the first door, counted from the switch; none for a step that takes no time
    void (*act)(Lock&);
};

constexpr Step kSteps[] = {
    {nullptr, UnlockDoors},
    {nullptr, LockDoors},
    {&Door::closing_time, CloseDoors},
    {&Door::opening_time, OpenDoors},
    {nullptr,
     [](Lock& lock) {
         lock.isPlaying = false;
         ++lock.actionPos;
     }},
    {nullptr, GoBack<1>},
    {nullptr, GoBack<2>},
    {nullptr, GoBack<3>},
    {nullptr, GoBack<4>},
    {nullptr,
     [](Lock& lock) {
         lock.stopped = true;
         lock.isPlaying = false;
     }},
};
// The table is indexed by the action's value, so its order must match LockAction; this checks the
// count alone.
static_assert(std::size(kSteps) == static_cast<std::size_t>(LockAction::cmdStop) + 1);

}  // namespace

std::string LockActionName(LockAction action) {
    // Commands have no row in kStepNames, so this test also keeps the index in range.
    if (isCommandAction(action)) return {};
    const StepName& name = kStepNames[static_cast<std::size_t>(action)];
    return U5::LangStr(name.english, name.russian);
}

void Lock::OnCreate() {
    id = NetworkIdOf(Owner());
}

void Lock::OnStart() {
    actionPos = 0;
    if (OnlineMode == LockOnlineMode::Online) mnm = FindRole<RoomLink>("MarvekNetworkManager");
    if (const Ref<Object> handle = Instantiate(kHandleTemplate)) {
        handleUI = handle->Get<ScreenHandleUI>();
        if (handleUI) handleUI->Init(Owner(), *this);
    }
    UpdateHandleLabel();
}

void Lock::OnDestroy() {
    if (handleUI) DestroyNow(&handleUI->Owner());
}

void Lock::OnFrame() {
    RunSteps();
    // The key works the lock that the player is at, the one whose handle is fully shown, and no other in the scene.
    if (Input::Get().Key(kSwitchKey).released && handleUI && handleUI->status == ScreenHandleStatus::shActive)
        Switch(false);
}

void Lock::RunSteps() {
    if (stopped) return;
    const std::optional<LockAction> next = StepAt(actionPos);
    if (!next) return Stop();
    // The end time counts from the switch: with a closing_time of 1, a CLOSE switched at 10 s lets
    // the following LOCK run in the first frame after 11 s.
    if (!(isPlaying || isCommandAction(*next)) || !(Time::Now() > actionEndTime)) return;
    DoAction(*next);
    ++actionPos;
    // Commands after a plain step run in the same frame, without waiting for its doors, and set
    // actionPos themselves, hence no increment here.
    while (!stopped) {
        const std::optional<LockAction> command = StepAt(actionPos);
        if (!command) return Stop();
        if (!isCommandAction(*command)) break;
        DoAction(*command);
    }
}

void Lock::Stop() {
    // A program that runs off either end has nothing more to do; the map is expected to loop back or stop.
    LogWarning("Lock {} ran off its program at {}", id, actionPos);
    stopped = true;
    isPlaying = false;
    UpdateHandleLabel();
}

void Lock::Switch(bool DontRetranslate) {
    LogInfo("Lock.Switch");
    const float now = Time::Now();
    // A refused switch leaves the stored time alone, so repeated presses do not prolong the wait.
    if (now - lastActionTime_AntiSpam < kSwitchSpacing) return;
    lastActionTime_AntiSpam = now;
    if (stopped) return;
    actionStartTime = actionEndTime = now;
    isPlaying = true;
    if (OnlineMode != LockOnlineMode::Online || DontRetranslate) return;
    if (!mnm) mnm = FindRole<RoomLink>("MarvekNetworkManager");
    // The step has not run yet, so the position sent is the one this switch starts from.
    if (mnm) mnm->SendLockActionToServer(id, actionPos);
}

void Lock::DoActionAtPos(int pos, bool DontRetranslate) {
    LogInfo("DoActionAtPos, actionPos={}", pos);
    // A peer's number indexes the program.
    if (stopped || !StepAt(pos)) return;
    actionPos = pos;
    Switch(DontRetranslate);
}

bool Lock::SetActionPos(int pos) {
    if (!StepAt(pos)) return false;
    actionPos = pos;
    UpdateHandleLabel();
    return true;
}

void Lock::DoAction(LockAction action) {
    const Step& step = kSteps[static_cast<std::size_t>(action)];
    actionEndTime = actionStartTime + (step.duration ? FirstDoorTime(step.duration) : 0);
    step.act(*this);
    // Comes after the act so that a command's new position shows; a plain step still shows its own
    // name, as RunSteps advances later.
    UpdateHandleLabel();
}

float Lock::FirstDoorTime(float Door::*time) const {
    // The first door's time stands for all; without one the step takes 0 s.
    return !doors.empty() && doors.front() ? (*doors.front()).*time : 0;
}

void Lock::UpdateHandleLabel() {
    if (!handleUI) return;
    const std::optional<LockAction> next = StepAt(actionPos);
    handleUI->SetLabel(next ? LockActionName(*next) : std::string());
}

std::optional<LockAction> Lock::StepAt(int pos) const {
    if (pos < 0 || pos >= static_cast<int>(program.size())) return {};
    return program[pos];
}

COMPONENT(Lock) {
    FIELDS(doors, program, OnlineMode, handleUI, id, actionPos, stopped, isPlaying, actionStartTime, actionEndTime,
           lastActionTime_AntiSpam);
    METHODS(Switch, DoActionAtPos, SetActionPos, UpdateHandleLabel);
}

}  // namespace marvek
