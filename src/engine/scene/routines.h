#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace marvek {

/// The running tasks of all components, resumed in the order in which they were started.
class Routines {
public:
    Routine Start(Component& owner, Task task);
    void StopAllOf(const Component& owner);
    void Resume(Wait::Phase phase);

    /// Frees the tasks that have ended or were stopped. Never from inside a task.
    void Sweep();

private:
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace marvek
