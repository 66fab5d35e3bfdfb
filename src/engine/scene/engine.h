#pragma once

#include "engine/scene/scene.h"

namespace marvek {

/// Where scenes come from.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool HasScene(std::string_view name) const = 0;

    /// The scene's roots, dormant. Throws on bad data.
    virtual Scene::Trees BuildScene(std::string_view name) = 0;
};

/// Owns the scene and the systems, and runs frames. There is one at a time.
class Engine final : public Service<Engine> {
public:
    /// A longer frame counts as this long, s, so that a stall does not set off a burst of physics steps.
    static constexpr float kLongestFrame = 0.1f;

    Engine();
    ~Engine() override;

    /// Systems are destroyed in the reverse of the order in which they were added.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(*systems_.emplace_back(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    void SetSceneSource(SceneSource& source) { source_ = &source; }
    bool HasScene(std::string_view name) const { return source_ && source_->HasScene(name); }

    /// Advances the game by `seconds`.
    void RunFrame(double seconds, bool draw = false);

    /// Draws the game as it stands, without advancing it.
    void DrawFrame();

    void RequestScene(std::string name) { nextScene_ = std::move(name); }

    /// Loads the scene that was asked for, if any, without waiting for the end of a frame. Never from a callback.
    void LoadRequestedScene();

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    /// Tells components and systems that the application went to the background or came back.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    /// Switches on the aids for authoring content, such as applying changed settings every step. Off in the game.
    bool editor = false;

private:
    void RunPhysics();

    template <class... Args>
    void ForEachSystem(void (System::*hook)(Args...), std::type_identity_t<Args>... args);

    Scene scene_;
    std::vector<std::unique_ptr<System>> systems_;
    SceneSource* source_ = nullptr;
    std::optional<std::string> nextScene_;
    std::int64_t steps_ = 0;
    bool quitRequested_ = false;
    bool paused_ = false;
};

/// Switches scene at the end of the frame; the caller runs on. An unknown or broken scene is a fault and no switch.
inline void LoadScene(std::string name) {
    Engine::Get().RequestScene(std::move(name));
}

inline bool SceneExists(std::string_view name) {
    return Engine::Get().HasScene(name);
}

/// Ends the application after this frame.
inline void Quit() {
    Engine::Get().RequestQuit();
}

inline bool InEditor() {
    return Engine::Get().editor;
}

}  // namespace marvek
