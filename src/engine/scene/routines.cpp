#include "engine/scene/routines.h"

#include "engine/scene/component.h"

namespace marvek {

struct RoutineState {
    Ref<Component> owner;  ///< emptied to stop the task, which may be the one that is running
    Task task;

    bool Running() const { return owner && !task.Done(); }
};

bool Routine::Running() const {
    const auto state = state_.lock();
    return state && state->Running();
}

void Routine::Stop() {
    if (const auto state = state_.lock()) state->owner = {};
}

Routine Routines::Start(Component& owner, Task task) {
    const auto state = routines_.emplace_back(std::make_shared<RoutineState>(RoutineState{owner, std::move(task)}));
    owner.Guard("a routine", [&] { state->task.Resume(); });
    return Routine(state);
}

void Routines::StopAllOf(const Component& owner) {
    for (const auto& state : routines_) {
        if (state->owner.Pointer() == &owner) state->owner = {};
    }
}

void Routines::Resume(Wait::Phase phase) {
    for (std::size_t i = 0, count = routines_.size(); i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (!state.Running()) continue;
        // Stopped until proven sound, so that a condition which throws is not asked again every frame.
        bool sound = false;
        state.owner->Guard("a routine", [&] {
            if (state.task.IsDue(phase)) state.task.Resume();
            sound = true;
        });
        if (!sound) state.owner = {};
    }
}

void Routines::Sweep() {
    std::erase_if(routines_, [](const auto& state) { return !state->Running(); });
}

}  // namespace marvek
