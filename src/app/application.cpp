#include "app/application.h"

#include <random>

#include "app/callback_order.h"
#include "engine/animation/animation.h"
#include "engine/assets/configuration.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/device/display.h"
#include "engine/http/http.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/effects/lens_flare.h"
#include "engine/render/flat/atlases.h"
#include "engine/render/flat/overlay_pass.h"
#include "engine/render/gl/driver.h"
#include "engine/render/graphics.h"
#include "engine/store/preferences.h"
#include "engine/ui/ui_system.h"
#include "online/network/room_serving.h"

namespace marvek {
namespace {

constexpr const char* kFirstScene = "start";
constexpr const char* kServiceAddressSetting = "service.address";

/// Brings a run at full throttle to about -16 dBFS, where the sounds are made with room to spare.
constexpr float kMixGain = 2;  // +6 dB; at +6.6 dB the limiter already holds the odd crest at full scale

void SeedChance(std::optional<int> seed) {
    constexpr std::int64_t kSeededCalendar = 1'750'000'000;  // a day in June 2025
    Random::Shared().Seed(seed ? *seed : std::random_device()());
    if (seed) Clock::Shared().calendarStart = kSeededCalendar + *seed;
}

}  // namespace

Application::Application(const ApplicationOptions& options) {
    SeedChance(options.seed);
    for (const CallbackOrder& order : CallbackOrders()) Scene::Get().SetOrder(order);
    // The garage's new rooms are served by the game itself.
    RoomHostingFactory() = MakeGameRoomHosting;

    // The display comes first so that it goes last, after everything that holds GL objects.
    engine_.Add<Display>(DisplayOptions{options.headless, options.fullscreen, options.width, options.height});
    engine_.Add<Device>(options.playerFolder, /*simulated=*/options.headless);
    engine_.SetSceneSource(engine_.Add<Resources>(options.gameData));
    engine_.Add<Configuration>(options.playerFolder);
    if (!options.service.empty()) Configuration::Get().SetForRun(kServiceAddressSetting, options.service);
    engine_.Add<Preferences>(options.playerFolder);
    engine_.Add<Http>();
    engine_.Add<Physics>();
    engine_.Add<Animations>();
    engine_.Add<Input>(Bindings::FromJson(Load<Document>("input")->json));
    engine_.Add<Audio>(options.headless).mixGain = kMixGain;
    engine_.Add<Graphics>();
    engine_.Add<Atlases>();
    engine_.Add<LensFlares>();
    engine_.Add<UiSystem>();
    engine_.Add<OverlayPass>();
    // A window has its context from the start. A simulated device keeps to what a test gives it.
    if (!options.headless) Device::Get().graphicsRenderer = GraphicsRendererName();
}

void Application::Boot() {
    engine_.RequestScene(kFirstScene);
    engine_.LoadRequestedScene();
}

}  // namespace marvek
