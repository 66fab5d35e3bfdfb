/*
 * Steps each lock's program over time and keeps the resulting state of the doors. `Switch` only
 * marks a program position as started; the work is done by later calls of `Step`, which run the
 * step that is due and then any commands that follow it directly. Doors and locks are kept by id,
 * each with a pointer to its facts.
 */
#include "online/room/room_locks.h"

namespace marvek {

// Keeps pointers into the vectors of `facts`, so these must outlive this object and stay
// unchanged.
RoomLocks::RoomLocks(const RoomFacts& facts) {
    for (const RoomFacts::Door& door : facts.doors) doors_[door.id] = Door{.facts = &door, .opened = door.opened};
    for (const RoomFacts::Lock& lock : facts.locks) locks_[lock.id] = Lock{.facts = &lock};
}

bool RoomLocks::Switch(int id, int actionPos, double now) {
    const auto found = locks_.find(id);
    if (found == locks_.end()) return false;
    Lock& lock = found->second;
    if (actionPos < 0 || actionPos >= static_cast<int>(lock.facts->program.size())) return false;
    // A refused start does not renew the wait: after one at 10 s, a try at 10.1 is refused and one
    // at 10.25 passes.
    if (lock.lastSwitch && now - *lock.lastSwitch < kSwitchSpacing) return false;
    lock.lastSwitch = now;
    if (lock.stopped) return false;
    lock.actionPos = actionPos;
    // The step is due as soon as `Step` sees a later time; a call with this same `now` does
    // nothing yet.
    lock.actionStartTime = lock.actionEndTime = now;
    lock.playing = true;
    return true;
}

void RoomLocks::Step(double now) {
    for (auto& [id, lock] : locks_) StepLock(lock, now);
}

// Not a mere getter: a position before the start or past the end stops the lock, and nothing here
// starts a stopped lock again.
std::optional<LockAction> RoomLocks::Current(Lock& lock) {
    if (lock.stopped) return std::nullopt;
    if (lock.actionPos < 0 || lock.actionPos >= static_cast<int>(lock.facts->program.size())) {
        lock.stopped = true;
        lock.playing = false;
        return std::nullopt;
    }
    return lock.facts->program[lock.actionPos];
}

void RoomLocks::StepLock(Lock& lock, double now) {
    std::optional<LockAction> action = Current(lock);
    // A command runs even while the lock is not playing; other steps wait for `Switch`.
    if (!action || !(lock.playing || isCommandAction(*action)) || !(now > lock.actionEndTime)) return;
    DoAction(lock, *action);
    if (lock.stopped) return;
    ++lock.actionPos;
    // A program of commands alone would chain for ever; its length bounds a chain that loops back.
    for (std::size_t chained = 0; chained <= lock.facts->program.size(); ++chained) {
        action = Current(lock);
        if (!action || !isCommandAction(*action)) return;
        DoAction(lock, *action);
        if (lock.stopped) return;
    }
    // Reached when one more command than the program has steps ran in a row, so some position came
    // up twice.
    lock.stopped = true;
    lock.playing = false;
}

void RoomLocks::DoAction(Lock& lock, LockAction action) {
    const auto eachDoor = [&](auto&& change) {
        for (const int id : lock.facts->doors) change(doors_.at(id));
    };
    const RoomFacts::Door* first = lock.facts->doors.empty() ? nullptr : doors_.at(lock.facts->doors[0]).facts;
    // The end is counted from the time that `Switch` recorded: started at 10 s, an opening of 1.2
    // s ends at 11.2, while a step that moves no door adds nothing.
    lock.actionEndTime = lock.actionStartTime;
    switch (action) {
        case LockAction::Unlock:
            eachDoor([](Door& door) { door.locked = false; });
            break;
        case LockAction::Lock:
            eachDoor([](Door& door) { door.locked = true; });
            break;
        case LockAction::Close:
            if (first) lock.actionEndTime += first->closingTime;
            eachDoor([](Door& door) {
                // A locked door stays as it is, but the step takes its time all the same.
                if (!door.locked) door.opened = false;
            });
            break;
        case LockAction::Open:
            if (first) lock.actionEndTime += first->openingTime;
            eachDoor([](Door& door) {
                if (!door.locked) door.opened = true;
            });
            break;
        case LockAction::endAction:
            lock.playing = false;
            ++lock.actionPos;
            break;
        case LockAction::cmdBack1pos:
        case LockAction::cmdBack2pos:
        case LockAction::cmdBack3pos:
        case LockAction::cmdBack4pos:
            // The number of positions to go back is the enumerator's distance from `endAction`, so
            // the order of `LockAction` matters here.
            lock.actionPos -= static_cast<int>(action) - static_cast<int>(LockAction::endAction);
            lock.playing = false;
            break;
        case LockAction::cmdStop:
            lock.stopped = true;
            lock.playing = false;
            break;
    }
}

std::optional<int> RoomLocks::Position(int lockId) const {
    const auto found = locks_.find(lockId);
    if (found == locks_.end()) return std::nullopt;
    return found->second.actionPos;
}

std::optional<bool> RoomLocks::DoorOpened(int doorId) const {
    const auto found = doors_.find(doorId);
    if (found == doors_.end()) return std::nullopt;
    return found->second.opened;
}

// False for an unknown lock too.
bool RoomLocks::Stopped(int lockId) const {
    const auto found = locks_.find(lockId);
    return found != locks_.end() && found->second.stopped;
}

}  // namespace marvek
