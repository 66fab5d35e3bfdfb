#pragma once

#include <optional>

#include "online/doors/door.h"
#include "online/messages/lock_action.h"

namespace marvek {

class RoomLink;
class ScreenHandleUI;

/// What the handle shows for a step: the plain actions in the player's language, and nothing for a command.
std::string LockActionName(LockAction action);

/// An online lock reports each start to the room server; a local one keeps to this client.
enum class LockOnlineMode { Online, Local };

/// Drives one or more doors through a small program of steps. Its handle, the B key or a start that another player
/// reported starts the next run of steps, which goes on until an end or a back command.
class Lock : public Component {
public:
    std::vector<Ref<Door>> doors;  ///< the first one's times set how long its steps take
    std::vector<LockAction> program;
    LockOnlineMode OnlineMode = LockOnlineMode::Online;

    Ref<ScreenHandleUI> handleUI;
    int id = 0;            ///< by which the room names it
    int actionPos = 0;     ///< of the next step in `program`
    bool stopped = false;  ///< for good
    bool isPlaying = false;
    float actionStartTime = 0;                        ///< game time of the last accepted switch, s
    float actionEndTime = 0;                          ///< the next step waits until the game time passes this, s
    float lastActionTime_AntiSpam = -kSwitchSpacing;  ///< game time of the last switch that kept the spacing, s
    Ref<RoomLink> mnm;

    /// Switches closer together than this are ignored, s.
    static constexpr float kSwitchSpacing = 0.2f;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Starts a run of steps from the present position. An online lock tells the room, unless the start came from it.
    void Switch(bool DontRetranslate);

    /// A start that another player made at `pos`. A position outside the program is ignored.
    void DoActionAtPos(int pos, bool DontRetranslate);

    /// The position that the room holds for a player who comes in. False, and nothing changes, outside the program.
    bool SetActionPos(int pos);

    void DoAction(LockAction action);
    void UpdateHandleLabel();

    /// The step at `pos`; none outside the program.
    std::optional<LockAction> StepAt(int pos) const;

private:
    void RunSteps();
    void Stop();
    float FirstDoorTime(float Door::*time) const;
};

}  // namespace marvek
