#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/system.h"

struct _SDL_Haptic;

namespace marvek {

/// What the game asks of the machine that it runs on. A simulated device, as in playtests, is the same everywhere
/// and does nothing to the real one; a test may set its facts.
class Device final : public Service<Device> {
public:
    Device(std::filesystem::path playerFolder, bool simulated);
    ~Device() override;

    int systemMemory = 4096;       ///< MB
    int graphicsMemory = 1024;     ///< MB; a chip without memory of its own has the system's
    std::string language = "en";   ///< ISO 639 code of the system's language: "ru", "uk"
    std::string installerName;     ///< the store that installed the game; empty when none did
    std::string graphicsRenderer;  ///< as the graphics driver names it; empty when not known

    /// The renderer draws on the processor, as it does on a machine without a graphics card.
    bool DrawsInSoftware() const;

    /// When set, this is the answer of `InternetReachable`.
    std::optional<bool> reachable;

    /// There is a connection of some kind, which is no promise that a server answers. A service on this machine
    /// needs none, so its address alone makes this true.
    bool InternetReachable() const;

    /// Where the stores and the player's pictures lie.
    const std::filesystem::path& PlayerFolder() const { return playerFolder_; }

    bool Simulated() const { return simulated_; }

    /// The version text of the configuration.
    std::string Version() const;

    /// Hands an http or https address to the browser. Anything else is refused and logged.
    bool OpenAddress(const std::string& address);

    /// A light tap, on a device that can give one.
    void HapticTap();

    /// What a simulated device was asked for.
    std::vector<std::string> openedAddresses;
    int hapticTaps = 0;

private:
    std::filesystem::path playerFolder_;
    bool simulated_;
    _SDL_Haptic* haptic_ = nullptr;
};

/// By the name that the graphics driver gives its renderer.
bool IsSoftwareRenderer(std::string_view renderer);

/// "marvek" in the user's data folder, by the XDG rules. Throws when the user has no home.
std::filesystem::path DefaultPlayerFolder();

}  // namespace marvek
