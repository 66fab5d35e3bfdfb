#pragma once

#include "engine/scene/component.h"
#include "shell/ads/rewarded_video.h"

namespace marvek {

/// Keeps one rewarded video loaded, and runs a task's reward once it has been watched. On the object "QorAds", which
/// lives for the whole run.
class QorAds : public Component, public RewardedVideoListener {
public:
    std::function<void()> doLast;  ///< the reward
    bool rewardedStatus = false;   ///< a video is known to be loaded
    int failed_count = 0;          ///< after two failures no more videos are asked for
    float failtime = 0;
    int started_time = 0;
    int ARate = 50;

    void OnCreate() override;
    void OnStart() override;

    /// Shows a video if one is loaded. Make `action` a `Completion`, since the scene may be gone by the end of it.
    void StartTask(std::function<void()> action);
    bool RewardedIsLoaded() const;

    void ShowRewarded();
    void TaskCompleted();
    void UpdateRewardedStatus();
    void ShowTest();

    // These only post to the main thread.
    void onInitializationFinished(const std::vector<std::string>& errors) override;
    void onRewardedVideoLoaded(bool precache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoFinished(double amount, const std::string& name) override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoExpired() override;
    void onRewardedVideoClicked() override;

private:
    void OnMainThread(std::function<void()> action);
    void LoseVideo();

    Ref<RewardedVideoProvider> provider_;
};

}  // namespace marvek
