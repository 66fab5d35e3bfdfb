/*
 * Settles quality level and language before asking for the garage, and keeps a choice that an
 * earlier run has stored. Both choices are written before `LoadScene`, so the garage finds them in
 * place. `SetRuFirstLaunch` works apart from that chain and overwrites the language once.
 */
#include "shell/startup/startup.h"

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/graphics/marvek_settings.h"

namespace marvek {
namespace {

constexpr int kMegabytesPerLevel = 1000;
constexpr int kHighestChosenLevel = 4;

/// By memory, except that a renderer without a graphics card is as slow as the smallest phone.
int LevelFor(const Device& device) {
    // 3500 MB gives 3500 / 1000 = 3, and 8000 MB is clamped from 8 to 4.
    const int memory = device.DrawsInSoftware() ? 0 : device.systemMemory;
    return Clamp(memory / kMegabytesPerLevel, 0, kHighestChosenLevel);
}

void ChooseQuality() {
    const int level = LevelFor(Device::Get());
    // Comes before the early return, so a run that finds a stored quality still sets the flag
    // below level 4.
    if (level < kHighestChosenLevel) ProtectedStore().SetBool("lowdevice", true);
    if (ProtectedStore().GetInt("quality", MarvekSettings::kUnset) != MarvekSettings::kUnset) return;
    LogInfo("quality {} for {} MB, drawn by \"{}\"", level, Device::Get().systemMemory, Device::Get().graphicsRenderer);
    ProtectedStore().SetInt("quality", level);
    Graphics::Get().SetQualityLevel(level);
}

void ChooseLanguage() {
    if (PlainStore().HasKey("Lang")) return;
    const std::string& system = Device::Get().language;
    PlainStore().SetString("Lang", system == "ru" || system == "uk" ? "RU" : "EN");
}

}  // namespace

void Startup::OnCreate() {
    ChooseQuality();
    ChooseLanguage();
    LoadScene("garage");
}

void SetRuFirstLaunch::OnStart() {
    if (PlainStore().GetInt("first") != 0) return;
    PlainStore().SetString("Lang", "RU");
    PlainStore().SetInt("first", 1);
}

COMPONENT(Startup) {}
COMPONENT(SetRuFirstLaunch) {}

}  // namespace marvek
