/*
 * Drives the game frame by frame: it advances the shared clock, runs physics in fixed steps, and
 * calls components and systems in a set order. Scene changes are requested at any time but carried
 * out late in the frame, after destroyed objects are collected. An exception from a system's hook
 * is logged, and the remaining systems still get their call.
 */
#include "engine/scene/engine.h"

#include "engine/core/clock.h"
#include "engine/core/dispatcher.h"

namespace marvek {
namespace {

/// As a double, and without the float's rounding, so that 50 steps fit a second exactly.
constexpr double kStepSeconds = 0.02;
// Absorbs the rounding in summed frame times, which could otherwise push a step that is just due
// into the next frame.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

Engine::Engine() {
    // The clock is shared and outlasts an engine, so it is reset for the new one.
    Clock::Shared() = {};
}

Engine::~Engine() {
    scene_.Broadcast(Callback::Quit, "OnQuit", &Component::OnQuit);
    // Components go while the systems still exist, as their last callbacks may use them.
    scene_.Unload(/*keptToo=*/true);
    ForEachSystem(&System::Shutdown);
    while (!systems_.empty()) systems_.pop_back();
    Dispatcher::DropPosted();
}

// The type_identity_t keeps the arguments out of deduction, so the hook alone decides Args and the
// values convert to fit.
template <class... Args>
void Engine::ForEachSystem(void (System::*hook)(Args...), std::type_identity_t<Args>... args) {
    for (const auto& system : systems_) {
        try {
            (*system.*hook)(args...);
        } catch (const std::exception& error) {
            ReportFault(error.what());
        }
    }
}

void Engine::RunFrame(double seconds, bool draw) {
    Clock& clock = Clock::Shared();
    // A stall of 0.5 s adds 0.5 to realTime but 0.1 to frameTime, which makes about five physics
    // steps and not 25.
    const double counted = std::min<double>(seconds, kLongestFrame);
    clock.realDelta = static_cast<float>(seconds);
    clock.realTime += seconds;
    clock.frameDelta = static_cast<float>(counted);
    clock.frameTime += counted;
    ++clock.frameCount;

    scene_.RunStarts();
    Dispatcher::RunPosted();
    ForEachSystem(&System::BeginFrame);
    RunPhysics();
    scene_.Broadcast(Callback::Frame, "OnFrame", &Component::OnFrame);
    scene_.ResumeRoutines(Wait::Phase::Frame);
    ForEachSystem(&System::Animate);
    scene_.Broadcast(Callback::LateFrame, "OnLateFrame", &Component::OnLateFrame);
    scene_.CollectDestroyed();
    LoadRequestedScene();
    ForEachSystem(&System::EndFrame);
    if (draw) DrawFrame();
    scene_.ResumeRoutines(Wait::Phase::EndOfFrame);
}

void Engine::DrawFrame() {
    scene_.RunStarts();
    ForEachSystem(&System::Draw);
}

void Engine::RunPhysics() {
    Clock& clock = Clock::Shared();
    // With stepTime at 0.02 and frameTime at 0.05, one step is due and brings stepTime to 0.04.
    // The 0.01 left over reaches EndPhysics as 0.5 of a step.
    const auto stepIsDue = [&] { return clock.stepTime + kStepSeconds <= clock.frameTime + kTimeTolerance; };
    scene_.RunStarts();
    if (stepIsDue()) ForEachSystem(&System::BeginPhysics);
    clock.inPhysicsStep = true;
    while (stepIsDue()) {
        // Multiplied from the count and not summed, so rounding errors do not build up.
        clock.stepTime = static_cast<double>(++steps_) * kStepSeconds;
        scene_.Broadcast(Callback::PhysicsStep, "OnPhysicsStep", &Component::OnPhysicsStep);
        ForEachSystem(&System::StepPhysics);
        scene_.ResumeRoutines(Wait::Phase::PhysicsStep);
    }
    clock.inPhysicsStep = false;
    ForEachSystem(&System::EndPhysics, Clamp01(static_cast<float>((clock.frameTime - clock.stepTime) / kStepSeconds)));
}

void Engine::LoadRequestedScene() {
    if (!nextScene_) return;
    // Cleared before loading, so a failed request is not repeated, and one made during the load is
    // kept for later.
    const std::string name = *std::exchange(nextScene_, {});
    Scene::Trees roots;
    try {
        if (!HasScene(name)) throw DataError("there is no such scene");
        // Built before the old scene is unloaded, so bad data leaves the current scene running.
        roots = source_->BuildScene(name);
    } catch (const std::exception& error) {
        return ReportFault(fmt::format("cannot load the scene \"{}\": {}", name, error.what()));
    }
    scene_.Unload(/*keptToo=*/false);
    ForEachSystem(&System::SceneChanging);
    Clock::Shared().sceneLoadTime = Clock::Shared().frameTime;
    scene_.Load(name, std::move(roots));
    scene_.Broadcast(Callback::SceneLoaded, "OnSceneLoaded", &Component::OnSceneLoaded);
    ForEachSystem(&System::SceneLoaded);
    scene_.CollectDestroyed();
    // So that the first picture of a scene is never one of objects that have not started.
    scene_.RunStarts();
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(paused_, paused) == paused) return;
    scene_.Broadcast(Callback::Pause, "OnPause", [paused](Component& component) { component.OnPause(paused); });
    ForEachSystem(&System::Pause, paused);
}

}  // namespace marvek
