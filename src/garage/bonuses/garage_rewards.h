#pragma once

#include "engine/scene/component.h"
#include "garage/bonuses/ad_bonus.h"
#include "garage/hub/roles.h"

namespace marvek {

class garage;
class QorAds;

/// Stars and bonuses for watching a video, on the garage's object: the stars page (32) and the bonuses page (35).
class GarageRewards : public Component, public RewardFlow {
public:
    /// What every finished star video gives, whatever its offer says.
    static constexpr int kStarsAward = 500;
    static constexpr int kMostRandomStars = 29;

    int AwardStarsCount = 0;
    AdBonus::AdBonusType current_bonus = AdBonus::AdBonusType::abRandomUpgrade;
    Ref<Object> StarsAdLists;   ///< the offers of the stars page
    Ref<Object> AdTaskMessage;  ///< shown on it while a video plays

    // "gotostars", "getstars", "bonuses", "bonus:"
    void OpenStars() override;
    void EarnStars(int count) override;
    void OpenBonuses() override;
    void EarnBonus(std::string_view bonus) override;

    void OnConnectedAccountGoToStars();
    void GiveStarsAward();
    void GiveRandomStars30() override;
    void GiveBonusAward();
    void ReturnDefaultStarAwardBackgrounds();

private:
    garage& Hub() const;
    static Ref<QorAds> Ads();
    /// The rewarded bonus needs a loaded account and a video, and says so when either is missing.
    bool MayEarnStarsBonus();
};

}  // namespace marvek
