/*
 * Lets a component switch itself on or off, run routines and report faults, relying on its owner's
 * scene for the first two.
 */
#include "engine/scene/component.h"

#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

// Taken by value, so the coroutine's own frame keeps the action alive during the wait.
Task Delayed(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled && owner_->scene_) owner_->scene_->RefreshState(*this);
}

Routine Component::StartRoutine(Task task) {
    // Active() has to imply a scene, since scene_ is used unchecked below; a refused task yields
    // an empty handle.
    if (dying_ || !owner_->Active()) return {};
    return owner_->scene_->routines_.Start(*this, std::move(task));
}

void Component::StopRoutines() {
    if (owner_->scene_) owner_->scene_->routines_.StopAllOf(*this);
}

Routine Component::After(float seconds, std::function<void()> action) {
    return StartRoutine(Delayed(seconds, std::move(action)));
}

void Component::Fault(std::string_view what, std::string_view problem) const {
    ReportFault(fmt::format("{} on \"{}\", in {}: {}", type_->Name(), owner_->Path(), what, problem));
}

}  // namespace marvek
