/*
 * Runs a rewarded video as a timed card: Cache marks one as loaded, Show starts the routine that
 * fills the bar, and reaching the end uses the video up and reports a reward. Closing early stops
 * the routine and leaves the video loaded.
 */
#include "shell/ads/local_video_provider.h"

#include <thread>

#include "engine/core/clock.h"
#include "engine/scene/describe.h"

namespace marvek {

void LocalVideoProvider::Initialize(const Settings& /*settings*/, RewardedVideoListener& listener) {
    listener_ = listener;
    Tell([](auto& game) { game.onInitializationFinished({}); });
}

void LocalVideoProvider::Cache() {
    loaded_ = true;
    Tell([](auto& game) { game.onRewardedVideoLoaded(false); });
}

void LocalVideoProvider::Show(bool /*muteWhenCallsAreMuted*/) {
    if (!loaded_) return Tell(&RewardedVideoListener::onRewardedVideoShowFailed);
    if (!running_.Running()) running_ = StartRoutine(Run());
}

Task LocalVideoProvider::Run() {
    card->SetActive(true);
    Tell(&RewardedVideoListener::onRewardedVideoShown);
    for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta()) {
        progress->fillAmount = elapsed / seconds;
        co_await NextFrame();
    }
    card->SetActive(false);
    // Cleared before the listener hears of the finish, so that QorAds finds IsLoaded false in
    // LoseVideo and asks for the next video.
    loaded_ = false;
    Tell([](auto& game) {
        game.onRewardedVideoFinished(1, "reward");
        game.onRewardedVideoClosed(true);
    });
}

void LocalVideoProvider::CloseEarly() {
    if (!running_.Running()) return;
    running_.Stop();
    card->SetActive(false);
    Tell([](auto& game) { game.onRewardedVideoClosed(false); });
}

/// From another thread, as a real provider would; waiting for it keeps a playtest repeatable.
void LocalVideoProvider::Tell(const std::function<void(RewardedVideoListener&)>& news) const {
    // The caller blocks until the listener returns, so a listener must not wait for the caller's
    // thread.
    if (listener_) std::thread(news, std::ref(*listener_)).join();
}

COMPONENT(LocalVideoProvider) {
    FIELDS(card, progress, seconds);
    METHODS(CloseEarly);
}

}  // namespace marvek
