/*
 * Reads the facts of the machine once, when the device is constructed, and carries out the few
 * things the game asks of it: opening an address, a haptic tap, telling whether there is a
 * connection. A simulated device skips all the reading, and records what it is asked for instead
 * of doing it. The helpers in the unnamed namespace talk to SDL and the system and give a fallback
 * or an empty result when those cannot answer.
 */
#include "engine/device/device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "engine/assets/configuration.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/text.h"
#include "engine/http/http.h"

namespace marvek {
namespace {

constexpr float kTapStrength = 0.3f;
constexpr Uint32 kTapMilliseconds = 15;

std::string SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // The list ends with an entry whose language is null, so an empty list also gives "en". The
    // text is copied because the next line frees the block that holds it.
    const std::string language = locales && locales->language ? locales->language : "en";
    SDL_free(locales);
    return language;
}

/// OpenGL ES does not tell, but the kernel does for cards that have any. In MB.
std::optional<int> DedicatedGraphicsMemory() {
    // With an error code, a missing folder makes an empty loop instead of an exception.
    std::error_code noCards;
    for (const auto& card : std::filesystem::directory_iterator("/sys/class/drm", noCards)) {
        const std::string file = card.path() / "device/mem_info_vram_total";
        if (SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "r")) {
            char digits[32];
            const std::size_t length = SDL_RWread(stream, digits, 1, sizeof digits);
            SDL_RWclose(stream);
            // The count is in bytes, and shifting by 20 bits makes it MB: 8589934592 becomes 8192.
            // The first card that yields a number wins.
            if (const auto bytes = ParseInt64({digits, length})) return static_cast<int>(*bytes >> 20);
        }
    }
    return {};
}

bool HasConnection() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return true;  // not knowing, let the request find out
    bool connected = false;
    for (const ifaddrs* link = interfaces; link && !connected; link = link->ifa_next) {
        // An interface without an address has a null pointer here.
        const int family = link->ifa_addr ? link->ifa_addr->sa_family : AF_UNSPEC;
        // The loopback interface runs even on a machine with no network, so it must not count.
        connected = (family == AF_INET || family == AF_INET6) && (link->ifa_flags & IFF_RUNNING) &&
                    !(link->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return connected;
}

bool LocalServiceConfigured() {
    return Configuration::Exists() && IsLoopbackAddress(Configuration::Get().Text("service.address"));
}

SDL_Haptic* OpenHaptic() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() <= 0) return nullptr;
    SDL_Haptic* haptic = SDL_HapticOpen(0);
    if (haptic) SDL_HapticRumbleInit(haptic);
    return haptic;
}

bool IsWebAddress(std::string_view address) {
    const std::string lower = ToLower(address);
    // The parameter is unsigned so that the bytes of UTF-8 letters, negative in a signed char, do
    // not pass for control characters.
    const auto isBlankOrControl = [](unsigned char byte) { return byte <= ' ' || byte == 0x7f; };
    return (lower.starts_with("http://") || lower.starts_with("https://")) && !lower.ends_with("://") &&
           std::ranges::none_of(address, isBlankOrControl);
}

}  // namespace

Device::Device(std::filesystem::path playerFolder, bool simulated)
    : playerFolder_(std::move(playerFolder)), simulated_(simulated) {
    // The defaults from the class stay in place, and haptic_ stays null, so HapticTap only counts.
    if (simulated) {
        reachable = true;
        return;
    }
    systemMemory = SDL_GetSystemRAM();
    graphicsMemory = DedicatedGraphicsMemory().value_or(systemMemory);
    language = SystemLanguage();
    haptic_ = OpenHaptic();
}

Device::~Device() {
    if (haptic_) SDL_HapticClose(haptic_);
}

bool Device::DrawsInSoftware() const {
    return IsSoftwareRenderer(graphicsRenderer);
}

bool IsSoftwareRenderer(std::string_view renderer) {
    constexpr std::string_view kSoftwareRenderers[] = {"llvmpipe", "softpipe", "swrast", "SwiftShader"};
    return std::ranges::any_of(kSoftwareRenderers, [&](std::string_view name) { return Contains(renderer, name); });
}

bool Device::InternetReachable() const {
    // A value that was set wins even when it is false.
    if (reachable) return *reachable;
    return LocalServiceConfigured() || HasConnection();
}

std::string Device::Version() const {
    return Configuration::Get().Text("version");
}

bool Device::OpenAddress(const std::string& address) {
    if (!IsWebAddress(address)) {
        LogError("\"{}\" is not a web address and is not opened", address);
        return false;
    }
    if (simulated_) {
        openedAddresses.push_back(address);
    } else if (SDL_OpenURL(address.c_str()) != 0) {
        LogError("cannot open {}: {}", address, SDL_GetError());
        return false;
    }
    return true;
}

void Device::HapticTap() {
    if (simulated_) ++hapticTaps;
    if (haptic_) SDL_HapticRumblePlay(haptic_, kTapStrength, kTapMilliseconds);
}

std::filesystem::path DefaultPlayerFolder() {
    const auto folderIn = [](const char* variable) {
        const char* value = std::getenv(variable);
        return std::filesystem::path(value ? value : "");
    };
    // The XDG rules ignore a relative path. An unset variable gives an empty path, which is not
    // absolute either, so one test covers both.
    if (const auto data = folderIn("XDG_DATA_HOME"); data.is_absolute()) return data / "marvek";
    if (const auto home = folderIn("HOME"); home.is_absolute()) return home / ".local/share/marvek";
    throw std::runtime_error("There is no home folder to keep the game in. Name a folder with --data-dir.");
}

}  // namespace marvek
