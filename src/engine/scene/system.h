#pragma once

#include <stdexcept>

namespace marvek {

/// A part of the engine that the frame loop drives: physics, drawing, sound. The hooks stand in the order of a frame,
/// and each is called on the systems in the order in which they were added.
class System {
public:
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    /// Input events are delivered here.
    virtual void BeginFrame() {}
    /// Once in a frame that has physics steps, before the first.
    virtual void BeginPhysics() {}
    /// In each step, after the components' `OnPhysicsStep`.
    virtual void StepPhysics() {}
    /// In every frame, after its steps. The frame lies `blend` (0..1) of a step beyond the last one.
    virtual void EndPhysics(float /*blend*/) {}
    /// Between routines and `OnLateFrame`.
    virtual void Animate() {}
    /// After destruction and scene load, whether or not the frame is drawn.
    virtual void EndFrame() {}
    virtual void Draw() {}

    /// The old scene's objects are gone and the new one's not yet created.
    virtual void SceneChanging() {}
    virtual void SceneLoaded() {}
    virtual void Pause(bool /*paused*/) {}
    /// All objects are gone; all systems are still there.
    virtual void Shutdown() {}
};

/// A system of which there is one, reached as `T::Get()`.
template <class T>
class Service : public System {
public:
    static T& Get() {
        if (!instance_) throw std::logic_error("an engine service is used that is not running");
        return static_cast<T&>(*instance_);
    }

    static bool Exists() { return instance_; }

protected:
    Service() {
        if (instance_) throw std::logic_error("an engine service is started twice");
        instance_ = this;
    }
    ~Service() override { instance_ = nullptr; }

private:
    static inline Service* instance_ = nullptr;
};

}  // namespace marvek
