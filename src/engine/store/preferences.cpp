#include "engine/store/preferences.h"

#include "engine/core/clock.h"
#include "engine/store/crypto.h"
#include "engine/store/durable_file.h"

namespace marvek {
namespace {

SavedStore OpenPlain(const std::filesystem::path& folder) {
    const DurableFile file(folder / "plain.store");
    return {file.Load().value_or(""), [file](std::string_view contents) { file.Save(contents); }};
}

SavedStore OpenProtected(const std::filesystem::path& folder) {
    const DurableFile keyFile(folder / "store.key");
    std::string key = keyFile.Load().value_or("");
    if (key.size() != Crypto::kKeySize) key = Crypto::SecretBytes(Crypto::kKeySize);

    const DurableFile file(folder / "protected.store", key);
    return {file.Load().value_or(""), [=](std::string_view contents) {
                // Nothing is written with a key that is not safe on the disk itself, twice.
                for (int copy = 0; copy < 2 && !keyFile.Doubled(); ++copy) keyFile.Save(key);
                file.Save(contents);
            }};
}

}  // namespace

Preferences::Preferences(const std::filesystem::path& playerFolder)
    : plain_(OpenPlain(std::filesystem::absolute(playerFolder))),
      protected_(OpenProtected(std::filesystem::absolute(playerFolder))) {}

bool Preferences::Flush() {
    const bool plainWritten = plain_.Flush();
    return protected_.Flush() && plainWritten;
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
