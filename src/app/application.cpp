#include "app/application.h"

#include <random>

#include "app/callback_order.h"
#include "engine/assets/configuration.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/store/preferences.h"

namespace marvek {
namespace {

constexpr const char* kFirstScene = "start";

void SeedChance(std::optional<int> seed) {
    constexpr std::int64_t kSeededCalendar = 1'750'000'000;  // a day in June 2025
    Random::Shared().Seed(seed ? *seed : std::random_device()());
    if (seed) Clock::Shared().calendarStart = kSeededCalendar + *seed;
}

}  // namespace

Application::Application(const ApplicationOptions& options) {
    SeedChance(options.seed);
    for (const CallbackOrder& order : CallbackOrders()) Scene::Get().SetOrder(order);

    engine_.SetSceneSource(engine_.Add<Resources>(options.gameData));
    engine_.Add<Configuration>(options.playerFolder);
    engine_.Add<Preferences>(options.playerFolder);
    engine_.Add<Audio>(options.headless);
}

void Application::Boot() {
    engine_.RequestScene(kFirstScene);
    engine_.LoadRequestedScene();
}

}  // namespace marvek
