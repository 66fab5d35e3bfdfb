#pragma once

#include <filesystem>

#include "engine/scene/system.h"
#include "engine/store/saved_store.h"

namespace marvek {

/// Keeps the two stores in the player's folder: on a save, a scene change, a pause, at the end, and a second after
/// any change. A store whose file is there but cannot be read is kept in memory alone for the session, and its files
/// are left as they are, so that nothing is lost once the player lets the game read them again.
class Preferences final : public Service<Preferences> {
public:
    explicit Preferences(const std::filesystem::path& playerFolder);

    Store& Plain() { return plain_.Values(); }
    Store& Protected() { return protected_.Values(); }

    /// Writes both stores and waits for the disk. False when it refused, or a store is read-only.
    bool Flush();

    /// True once in a session, when a store could not be read: the player is to be told that it is not saved.
    bool TakeReadOnlyNotice();

    void EndFrame() override;
    void SceneChanging() override;
    void Pause(bool paused) override;

private:
    SavedStore plain_;
    SavedStore protected_;
    bool readOnlyNoticeTaken_ = false;
};

}  // namespace marvek
