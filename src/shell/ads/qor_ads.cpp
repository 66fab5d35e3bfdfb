/*
 * Holds one task's reward in doLast and runs it when the provider reports a finished video. The
 * provider calls the onRewardedVideo methods on its own threads; each passes its work to the main
 * thread through the dispatcher, so the fields are touched there. A video lost by use, failure or
 * expiry goes through LoseVideo, which asks for another while the failure count allows.
 */
#include "shell/ads/qor_ads.h"

#include "engine/assets/configuration.h"
#include "engine/core/clock.h"
#include "engine/core/dispatcher.h"
#include "engine/core/numbers.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"
#include "shell/startup/kept_objects.h"

namespace marvek {
namespace {

void LogTimed(std::string_view what) {
    LogInfo("{}: {}", FormatFloat(Time::Now()), what);
}

}  // namespace

void QorAds::OnCreate() {
    if (!KeepFirstAcrossScenes(*this)) return SetEnabled(false);
    ARate = ProtectedStore().GetInt("ARate", ARate);
}

void QorAds::OnStart() {
    ++started_time;
    // Set before Initialize, because the provider may report back during that call, and the
    // handler for it uses provider_ without a check.
    provider_ = Get<RewardedVideoProvider>();
    if (provider_) provider_->Initialize({Configuration::Get().Text("ads.applicationKey")}, *this);
}

void QorAds::StartTask(std::function<void()> action) {
    LogTimed("StartTask()");
    // Replaces any earlier reward, even when no video is loaded and nothing is shown.
    doLast = std::move(action);
    if (RewardedIsLoaded()) ShowRewarded();
}

bool QorAds::RewardedIsLoaded() const {
    return provider_ && provider_->IsLoaded();
}

void QorAds::ShowRewarded() {
    LogTimed("ShowRewarded()");
    if (provider_) provider_->Show(/*muteWhenCallsAreMuted=*/false);
}

void QorAds::TaskCompleted() {
    LogTimed("TaskCompleted");
    // A copy, since the reward may start the next task.
    if (const auto reward = doLast) reward();
    LoseVideo();
}

void QorAds::UpdateRewardedStatus() {
    // One failure still allows another request; the second, of loading or showing, ends them, as
    // nothing here lowers the count.
    if (!rewardedStatus && failed_count <= 1 && provider_ && !provider_->IsLoaded()) provider_->Cache();
}

void QorAds::ShowTest() {
    if (provider_) provider_->ShowTestScreen();
}

void QorAds::LoseVideo() {
    // Cleared first, since UpdateRewardedStatus asks for nothing while the flag is set.
    rewardedStatus = false;
    UpdateRewardedStatus();
}

void QorAds::OnMainThread(std::function<void()> action) {
    Dispatcher::Post(Completion(std::move(action)));
}

void QorAds::onInitializationFinished(const std::vector<std::string>& /*errors*/) {
    OnMainThread([this] { provider_->Cache(); });
}

void QorAds::onRewardedVideoLoaded(bool /*precache*/) {
    OnMainThread([this] {
        // The posted work runs later than the report, so the provider is asked again before the
        // flag is set.
        if (!RewardedIsLoaded()) return;
        rewardedStatus = true;
        UpdateRewardedStatus();
    });
}

void QorAds::onRewardedVideoFailedToLoad() {
    OnMainThread([this] {
        LogInfo("onRewardedVideoFailedToLoad");
        failtime = Time::Now();
        ++failed_count;
        LoseVideo();
        if (failed_count > 2) doLast = {};
    });
}

void QorAds::onRewardedVideoShowFailed() {
    OnMainThread([this] {
        LogInfo("onRewardedVideoShowFailed");
        ++failed_count;
        LoseVideo();
    });
}

void QorAds::onRewardedVideoShown() {
    OnMainThread([] { LogTimed("onRewardedVideoShown"); });
}

void QorAds::onRewardedVideoFinished(double /*amount*/, const std::string& /*name*/) {
    OnMainThread([this] { TaskCompleted(); });
}

void QorAds::onRewardedVideoClosed(bool /*finished*/) {
    OnMainThread([] { LogTimed("onRewardedVideoClosed"); });
}

void QorAds::onRewardedVideoExpired() {
    OnMainThread([this] {
        LogInfo("onRewardedVideoExpired");
        LoseVideo();
    });
}

void QorAds::onRewardedVideoClicked() {
    OnMainThread([this] {
        LogTimed("onRewardedVideoClicked");
        LoseVideo();
    });
}

COMPONENT(QorAds) {
    FIELDS(rewardedStatus, failed_count, failtime, started_time, ARate);
    METHODS(ShowTest);
}

}  // namespace marvek
