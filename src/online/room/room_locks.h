#pragma once

#include <map>
#include <optional>

#include "online/room/room_facts.h"

namespace marvek {

/// The room's own copy of its map's doors and locks: each lock's program is stepped as the players' games step it,
/// with the doors' times, so that a player who comes later is told where every lock and door has come to rest.
class RoomLocks {
public:
    explicit RoomLocks(const RoomFacts& facts);

    /// A player started lock `id` at program position `actionPos`, as a player's game does it: refused for an
    /// unknown lock, a position outside the program, a stopped lock, or within 0.2 s of the lock's last start.
    bool Switch(int id, int actionPos, double now);

    /// Runs the steps that are due; call it often, with a clock that only goes forward.
    void Step(double now);

    /// The position of the next step, for an unknown lock nothing.
    std::optional<int> Position(int lockId) const;
    /// Open or opening, for an unknown door nothing.
    std::optional<bool> DoorOpened(int doorId) const;
    bool Stopped(int lockId) const;

    static constexpr double kSwitchSpacing = 0.2;  ///< s

private:
    struct Door {
        const RoomFacts::Door* facts = nullptr;
        bool opened = false;
        bool locked = false;
    };

    struct Lock {
        const RoomFacts::Lock* facts = nullptr;
        int actionPos = 0;
        bool stopped = false;
        bool playing = false;
        double actionStartTime = 0;
        double actionEndTime = 0;
        std::optional<double> lastSwitch;
    };

    void StepLock(Lock& lock, double now);
    void DoAction(Lock& lock, LockAction action);
    /// The step at the lock's position; a position that has run off the program stops the lock.
    std::optional<LockAction> Current(Lock& lock);

    std::map<int, Door> doors_;
    std::map<int, Lock> locks_;
};

}  // namespace marvek
