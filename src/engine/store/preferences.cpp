#include "engine/store/preferences.h"

#include <utility>

#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/store/crypto.h"
#include "engine/store/durable_file.h"

namespace marvek {
namespace {

SavedStore KeptInMemory(const UnreadableFile& error) {
    LogError("{}; that store is not saved in this session, and its files are left as they are", error.what());
    return {"", {}};
}

SavedStore OpenPlain(const std::filesystem::path& folder) {
    const DurableFile file(folder / "plain.store");
    try {
        return {file.Load().value_or(""), [file](std::string_view contents) { file.Save(contents); }};
    } catch (const UnreadableFile& error) {
        return KeptInMemory(error);
    }
}

SavedStore OpenProtected(const std::filesystem::path& folder) {
    const DurableFile keyFile(folder / "store.key");
    try {
        // A key that cannot be read is not a missing key: a new one would take the store for damage.
        std::string key = keyFile.Load().value_or("");
        if (key.size() != Crypto::kKeySize) key = Crypto::SecretBytes(Crypto::kKeySize);

        const DurableFile file(folder / "protected.store", key);
        return {file.Load().value_or(""), [=](std::string_view contents) {
                    // Nothing is written with a key that is not safe on the disk itself, twice.
                    for (int copy = 0; copy < 2 && !keyFile.Doubled(); ++copy) keyFile.Save(key);
                    file.Save(contents);
                }};
    } catch (const UnreadableFile& error) {
        return KeptInMemory(error);
    }
}

}  // namespace

Preferences::Preferences(const std::filesystem::path& playerFolder)
    : plain_(OpenPlain(std::filesystem::absolute(playerFolder))),
      protected_(OpenProtected(std::filesystem::absolute(playerFolder))) {}

bool Preferences::Flush() {
    const bool plainWritten = plain_.Flush();
    return protected_.Flush() && plainWritten;
}

bool Preferences::TakeReadOnlyNotice() {
    return (plain_.ReadOnly() || protected_.ReadOnly()) && !std::exchange(readOnlyNoticeTaken_, true);
}

void Preferences::EndFrame() {
    plain_.Update(Clock::Shared().realTime);
    protected_.Update(Clock::Shared().realTime);
}

void Preferences::SceneChanging() {
    plain_.Submit();
    protected_.Submit();
}

void Preferences::Pause(bool paused) {
    // A paused application may be ended without another word.
    if (paused) Flush();
}

Store& PlainStore() {
    return Preferences::Get().Plain();
}

Store& ProtectedStore() {
    return Preferences::Get().Protected();
}

}  // namespace marvek
