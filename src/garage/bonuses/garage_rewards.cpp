/*
 * Runs the garage's stars and bonuses sections, from opening the page to handing out the reward.
 * Both sections open only with internet, a QorAds object and a loaded rewarded video; stars also
 * need a loaded account. Earning starts an ad task and leaves the grant to its completion
 * callback. What was chosen waits meanwhile in AwardStarsCount or current_bonus, so these fields
 * link the two halves. Stars are credited through LocalUserR, while bonuses go to the AdBonus
 * object.
 */
#include "garage/bonuses/garage_rewards.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "garage/hub/garage.h"
#include "shell/ads/qor_ads.h"
#include "shell/utilities/u5.h"
#include "webservice/local_user_r.h"

namespace marvek {
namespace {

using enum AdBonus::AdBonusType;

// The words EarnBonus accepts. The enum value found here is later cast to an int and used as the
// grant's index: "rndMap" becomes abRandomMap, 2, which runs GoRandomMap.
constexpr std::pair<std::string_view, AdBonus::AdBonusType> kBonusWords[] = {
    {"rndUpgrade", abRandomUpgrade}, {"rndRide", abRandomRide},     {"rndMap", abRandomMap},
    {"rndStars", abRandomStars},     {"rndWheels", abRandomWheels},
};

bool Online() {
    return Device::Get().InternetReachable();
}

}  // namespace

// Dereferenced without a check, so this component must sit on the same object as the garage.
garage& GarageRewards::Hub() const {
    return *Owner().Get<garage>();
}

Ref<QorAds> GarageRewards::Ads() {
    return Find<QorAds>("QorAds");
}

// Stars

void GarageRewards::OpenStars() {
    garage& hub = Hub();
    hub.HideUpgradesAndPrepareCamToAnotherMode();
    if (!Online()) return hub.ShowMessageModal("Интернет недоступен", "Internet is not reachable");
    const auto ads = Ads();
    if (!ads) return hub.FadeMode(GarageMode::Menu);
    if (!ads->RewardedIsLoaded()) {
        return hub.ShowMessageModal("Пожалуйста зайдите в раздел звезды через пару минут",
                                    "Please reopen stars section in a couple of minutes");
    }
    const auto account = Owner().Get<AccountHolder>();
    // An id below 1 means no account is loaded yet. If a name is known, the user is loaded first
    // and the page decision is made in the callback; otherwise it is made at once.
    if (account && account->UserId() < 1 && account->UserHasName()) {
        return account->LoadUser(Completion([this] { OnConnectedAccountGoToStars(); }));
    }
    OnConnectedAccountGoToStars();
}

void GarageRewards::OnConnectedAccountGoToStars() {
    garage& hub = Hub();
    const auto account = Owner().Get<AccountHolder>();
    // Checked here again because this method is also reached after LoadUser, whose outcome is not
    // passed in. The user is saved to the device before the page changes.
    if (account && account->UserLoaded() && account->UserId() > 0) {
        account->SaveUserToDevice();
        return hub.FadeMode(GarageMode::AdsStarsAward);
    }
    hub.ShowMessageModal(
        "Нужно войти в аккаунт для получения звезд \n Пожалуйста, нажмите <color=#ff9999>сетевая "
        "игра</color> чтобы войти в аккаунт",
        "You need to login to save stars. \n Please, press <color=#ff9999>play online</color> to "
        "login");
}

void GarageRewards::EarnStars(int count) {
    const auto ads = Ads();
    if (!ads) return;
    // The list gives way to the message while the task runs; ReturnDefaultStarAwardBackgrounds
    // reverses both switches once stars are given. Either object may be missing.
    if (StarsAdLists) StarsAdLists->SetActive(false);
    if (AdTaskMessage) AdTaskMessage->SetActive(true);
    AwardStarsCount = count;
    LogInfo("AwardStarsCount={}", AwardStarsCount);
    ads->StartTask(Completion([this] { GiveStarsAward(); }));
}

void GarageRewards::GiveStarsAward() {
    const auto account = Owner().Get<AccountHolder>();
    U5::Log(fmt::format("GiveStarsAward, id:{}, sratsCount:{}", account ? account->UserId() : 0, AwardStarsCount));
    LocalUserR::UpdateR(kStarsAward);
    ReturnDefaultStarAwardBackgrounds();
    Hub().ShowMyRating();
    Hub().FadeMode(GarageMode::Menu);
}

void GarageRewards::GiveRandomStars30() {
    // The upper bound is exclusive, so the + 1 makes kMostRandomStars itself possible. Zero can be
    // drawn too. Unlike GiveStarsAward, this leaves the garage's mode alone.
    AwardStarsCount = Random::Shared().Int(0, kMostRandomStars + 1);
    LocalUserR::UpdateR(AwardStarsCount);
    ReturnDefaultStarAwardBackgrounds();
    Hub().ShowMyRating();
}

void GarageRewards::ReturnDefaultStarAwardBackgrounds() {
    if (StarsAdLists) StarsAdLists->SetActive(true);
    if (AdTaskMessage) AdTaskMessage->SetActive(false);
}

// Bonuses

void GarageRewards::OpenBonuses() {
    garage& hub = Hub();
    hub.HideUpgradesAndPrepareCamToAnotherMode();
    if (!Online()) {
        return hub.ShowMessageModal("Для получения бонусов необходим интернет\nНа данный момент интернет недоступен",
                                    "Internet is required to receive bonuses\nInternet is not available at the moment");
    }
    const auto ads = Ads();
    if (!ads) return hub.FadeMode(GarageMode::Menu);
    if (ads->RewardedIsLoaded()) return hub.FadeMode(GarageMode::Bonuses);
    hub.ShowMessageModal("Пожалуйста зайдите в раздел бонусы через пару минут",
                         "Please reopen bonuses section in a couple of minutes");
}

void GarageRewards::EarnBonus(std::string_view bonus) {
    if (const auto word =
            std::ranges::find(kBonusWords, bonus, &std::pair<std::string_view, AdBonus::AdBonusType>::first);
        word != std::end(kBonusWords)) {
        current_bonus = word->second;
    }
    const auto ads = Ads();
    if (!ads) return;
    // Only the stars bonus depends on an account, so only it is checked here. The check comes
    // before StartTask, so a refused player gets the message and no ad task begins.
    if (current_bonus == abRandomStars && !MayEarnStarsBonus()) return;
    ads->StartTask(Completion([this] { GiveBonusAward(); }));
}

bool GarageRewards::MayEarnStarsBonus() {
    const auto account = Owner().Get<AccountHolder>();
    const auto ads = Ads();
    if (account && account->UserId() > 0 && account->UserLoaded() && Online() && ads && ads->RewardedIsLoaded()) {
        return true;
    }
    Hub().ShowMessageModal("Для получения этого бонуса нужно зайти в свой аккаунт",
                           "Need login to account to get this bonus");
    return false;
}

void GarageRewards::GiveBonusAward() {
    // Without an AdBonus object nothing is granted. For abRandomStars, ActivateBonus leads on to
    // GiveRandomStars30 through the garage's RewardFlow.
    if (const auto bonus = Find<AdBonus>("AdBonus")) bonus->ActivateBonus(static_cast<int>(current_bonus));
}

COMPONENT(GarageRewards) {
    FIELDS(AwardStarsCount, current_bonus, StarsAdLists, AdTaskMessage);
    METHODS(OnConnectedAccountGoToStars, GiveStarsAward, GiveRandomStars30, GiveBonusAward,
            ReturnDefaultStarAwardBackgrounds);
}

}  // namespace marvek
