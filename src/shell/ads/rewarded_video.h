#pragma once

#include <string>
#include <vector>

/// What the game asks of whoever supplies rewarded videos.
namespace marvek {

/// Called on the provider's own threads.
class RewardedVideoListener {
public:
    virtual void onInitializationFinished(const std::vector<std::string>& errors) = 0;
    virtual void onRewardedVideoLoaded(bool precache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShowFailed() = 0;
    virtual void onRewardedVideoShown() = 0;

    /// The video was watched to its end.
    virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void onRewardedVideoClosed(bool finished) = 0;
    virtual void onRewardedVideoExpired() = 0;
    virtual void onRewardedVideoClicked() = 0;

protected:
    ~RewardedVideoListener() = default;
};

/// A component beside `QorAds`, which is its listener for as long as both live.
class RewardedVideoProvider {
public:
    struct Settings {
        std::string applicationKey;  ///< must never reach the log
        bool testing = false;
        bool cacheAutomatically = false;
        bool reportPrecached = false;
    };

    virtual void Initialize(const Settings& settings, RewardedVideoListener& listener) = 0;
    virtual void Cache() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show(bool muteWhenCallsAreMuted) = 0;
    virtual void ShowTestScreen() = 0;

protected:
    ~RewardedVideoProvider() = default;
};

}  // namespace marvek
