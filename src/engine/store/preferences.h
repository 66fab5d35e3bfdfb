#pragma once

#include <filesystem>

#include "engine/scene/system.h"
#include "engine/store/saved_store.h"

namespace marvek {

/// Keeps the two stores in the player's folder: on a save, a scene change, a pause, at the end, and a second after
/// any change.
class Preferences final : public Service<Preferences> {
public:
    explicit Preferences(const std::filesystem::path& playerFolder);

    Store& Plain() { return plain_.Values(); }
    Store& Protected() { return protected_.Values(); }

    /// Writes both stores and waits for the disk. False when it refused.
    bool Flush();

    void EndFrame() override;
    void SceneChanging() override;
    void Pause(bool paused) override;

private:
    SavedStore plain_;
    SavedStore protected_;
};

}  // namespace marvek
