/*
 * Drives coroutines that may await one another. A task is asked whether it is due in a phase and
 * then resumed; both calls follow the `inner` handles to the innermost task, whose wait is the one
 * that counts. When an inner task ends, its awaiter goes on within the same call and receives its
 * exception, if there was one.
 */
#include "engine/core/task.h"

#include "engine/core/clock.h"

namespace marvek {

Wait::Wait(Phase phase, std::function<bool()> isOver)
    : phase_(phase), startFrame_(Time::FrameCount()), isOver_(std::move(isOver)) {}

bool Wait::IsOver(Phase now) const {
    // A wait for the frame phase cannot end in the frame that made it; the other phases have no
    // such delay.
    if (now != phase_ || (phase_ == Phase::Frame && Time::FrameCount() == startFrame_)) return false;
    return !isOver_ || isOver_();
}

Task::promise_type::~promise_type() {
    // Each promise owns the task it awaits, so destroying the outermost frame takes down the whole
    // chain.
    if (inner) inner.destroy();
}

void Task::promise_type::FinishInner() {
    // Taking the handle out of `inner` leaves one owner, and `finished` frees the frame even when
    // the rethrow leaves this function.
    const Task finished(std::exchange(inner, {}));
    if (const auto thrown = finished.handle_.promise().error) std::rethrow_exception(thrown);
}

Task& Task::operator=(Task&& other) noexcept {
    // The old coroutine moves into `other` and is destroyed along with it.
    std::swap(handle_, other.handle_);
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

bool Task::IsDue(Wait::Phase now) const {
    if (Done()) return false;
    Handle innermost = handle_;
    while (innermost.promise().inner) innermost = innermost.promise().inner;
    return innermost.promise().wait.IsOver(now);
}

void Task::Resume() {
    if (!Done() && Advance(handle_) && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool Task::Advance(Handle task) {
    // While the inner task still waits, the outer one must not be resumed, or it would run past
    // its co_await.
    if (const Handle inner = task.promise().inner; inner && !Advance(inner)) return false;
    task.resume();
    return task.done();
}

Wait NextFrame() {
    return Wait();
}

Wait NextPhysicsStep() {
    return Wait(Wait::Phase::PhysicsStep);
}

Wait EndOfFrame() {
    return Wait(Wait::Phase::EndOfFrame);
}

Wait Seconds(float seconds) {
    return Until([end = Clock::Shared().Now() + seconds] { return Clock::Shared().Now() >= end; });
}

Wait Until(std::function<bool()> condition) {
    return Wait(Wait::Phase::Frame, std::move(condition));
}

}  // namespace marvek
