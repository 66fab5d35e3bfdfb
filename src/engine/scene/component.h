#pragma once

#include <functional>

#include "engine/core/checked.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/scene/object.h"

namespace marvek {

class Collider;
struct Contact;
struct RoutineState;

/// Lists the fields and methods of `T` for data and playtests; see describe.h.
template <class T>
class Description;

/// A handle on a running task. Dropping it lets the task run on.
class Routine {
public:
    Routine() = default;
    explicit Routine(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool Running() const;
    void Stop();

private:
    std::weak_ptr<RoutineState> state_;
};

/// A piece of behaviour on an object. Override the callbacks that you need, publicly: a type is called only for
/// those. An exception ends the one callback and is logged as a fault.
class Component : public Tracked {
public:
    /// Inside instantiation or scene load, or when an inactive object is first activated. Also when disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, after the first `OnEnable` and before the next frame or physics callback of any object.
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    /// The place for immediate-mode labels and pictures. Runs only for frames that are drawn.
    virtual void OnOverlay() {}
    virtual void OnDisable() {}
    /// Only after an `OnCreate`.
    virtual void OnDestroy() {}

    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// A renderer on this object came into the view of a camera, or left the last one.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    /// For objects kept across scenes: the next scene has been loaded and its objects created, but not yet started.
    virtual void OnSceneLoaded() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    /// For the engine's own mirrors of the scene: the pose of `written`, this object or one above it, is being set.
    /// Take a note and no more: poses may not be read or written here.
    virtual void OnMoved(const Object& /*written*/) {}
    /// This object or one above it has a new parent.
    virtual void OnParentChanged() {}
    /// This object has a new place among its siblings.
    virtual void OnReordered() {}
    virtual void OnLayerChanged() {}

    Object& Owner() const { return *owner_; }
    const ComponentType& Type() const { return *type_; }

    /// Another component of the same object.
    template <class T>
    Ref<T> Get() const {
        return owner_->Get<T>();
    }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    /// Enabled on an active object: true from `OnEnable` until `OnDisable`.
    bool Running() const { return running_; }

    /// Runs `task` up to its first wait now, and then on as its waits end. It is stopped when this component is
    /// destroyed or its object deactivated, and is not started on an inactive object.
    Routine StartRoutine(Task task);
    void StopRoutines();

    /// Runs `action` later, as a routine.
    Routine After(float seconds, std::function<void()> action);

    /// Wraps a callback for someone else to keep: it does nothing once this component is gone.
    template <class Action>
    auto Completion(Action action) {
        return [self = Ref<Component>(this), action = std::move(action)](auto&&... args) mutable {
            if (self) self->Guard("a completion", [&] { action(std::forward<decltype(args)>(args)...); });
        };
    }

    /// Runs `action`; what it throws is logged as a fault of this component in `what`.
    template <class Action>
    void Guard(std::string_view what, Action&& action) const {
        try {
            action();
        } catch (const std::exception& error) {
            Fault(what, error.what());
        } catch (...) {
            Fault(what, "unknown exception");
        }
    }

private:
    friend class Object;
    friend class Scene;

    enum class Stage : std::uint8_t { New, Creating, Created, Started };

    void Fault(std::string_view what, std::string_view problem) const;

    Object* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    Stage stage_ = Stage::New;
    bool enabled_ = true;
    bool running_ = false;
    bool dying_ = false;
};

/// Calls `callback` on each running component of `object` that is a `Receiver`: any component, or one with a role.
template <class Receiver, class... Parameters, class... Args>
void Send(const Object& object, std::string_view what, void (Receiver::*callback)(Parameters...), Args&&... args) {
    // By serial and not by index, since a callback may add and destroy components.
    std::uint64_t last = 0;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        auto* receiver = dynamic_cast<Receiver*>(&component);
        if (!receiver || !component.Running() || component.Serial() <= last) continue;
        last = component.Serial();
        component.Guard(what, [&] { (receiver->*callback)(args...); });
        if (i >= object.ComponentCount() || &object.ComponentAt(i) != &component) i = -1;
    }
}

}  // namespace marvek
