#pragma once

#include "engine/ui/graphics/image.h"
#include "shell/ads/rewarded_video.h"

namespace marvek {

/// Rewarded videos without a network: a card that shows for a few seconds and can be closed early.
class LocalVideoProvider : public Component, public RewardedVideoProvider {
public:
    Ref<Object> card;
    Ref<UiImage> progress;  ///< fills as the card runs
    float seconds = 3;

    void Initialize(const Settings& settings, RewardedVideoListener& listener) override;
    void Cache() override;
    bool IsLoaded() const override { return loaded_; }
    void Show(bool muteWhenCallsAreMuted) override;
    void ShowTestScreen() override { Show(false); }

    /// Gives no reward, and the card stays loaded.
    void CloseEarly();

private:
    Task Run();
    void Tell(const std::function<void(RewardedVideoListener&)>& news) const;

    Ref<RewardedVideoListener> listener_;
    bool loaded_ = false;
    Routine running_;
};

}  // namespace marvek
