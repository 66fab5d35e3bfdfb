/*
 * Checks which rewards the garage gives for a watched video and when it refuses them. Commands go
 * through the real hub and GarageRewards, but the account behind them is FakeAccount, whose
 * answers each test sets, so no service is needed. Stars are read back through LocalUserR, from
 * the device's own store, and refusals from the hub's mode and the message page. A test that
 * expects an award has to wait longer than the video before it looks.
 */
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/describe.h"
#include "garage/account/online_account.h"
#include "garage/bonuses/garage_rewards.h"
#include "garage/garage_test.h"
#include "shell/ads/qor_ads.h"
#include "shell/utilities/u5.h"
#include "webservice/local_user_r.h"

namespace marvek {
namespace {

using testing::HasSubstr;

/// The account that the rewards ask about, as the account pages would keep it.
class FakeAccount : public Component, public AccountHolder {
public:
    int id = 0;
    bool loaded = false;
    std::string name;
    int loads = 0, saves = 0;
    // The id that a load will bring. Zero stands for a load that finishes without a login.
    int idAfterLoad = 0;

    int UserId() const override { return id; }
    bool UserLoaded() const override { return loaded; }
    bool UserHasName() const override { return !name.empty(); }
    // Finishes within the call, so a command that loads the account has its outcome before it
    // returns and the tests need no wait.
    void LoadUser(std::function<void()> finish) override {
        ++loads;
        id = idAfterLoad;
        loaded = true;
        finish();
    }
    // Only counted, so a test can tell that the rewards asked for the account to be kept.
    void SaveUserToDevice() override { ++saves; }
};
COMPONENT(FakeAccount) {}

/// The garage with a video that can be watched and an account beside it.
class RewardsTest : public GarageTest {
protected:
    static constexpr double kVideo = 4;  ///< s, more than a video lasts

    void SetUp() override {
        OpenGarage();
        // The garage may open without the videos. The name is set because the videos are looked up
        // by it.
        if (!Find("QorAds")) Instantiate("Shell/QorAds")->SetName("QorAds");
        // The account pages keep the real account; the rewards are tested here against one whose answers are set.
        DestroyNow(Hub().Get<OnlineAccount>());
        // Taking the real account away must happen at once and not at the end of the frame: the
        // hub finds its account by this interface, and with two holders it could ask the wrong
        // one.
        ASSERT_FALSE(Hub().Get<AccountHolder>());
        account = &Hub().Owner().Add<FakeAccount>();
        Device::Get().reachable = true;
        ASSERT_TRUE(game.WaitUntil([] { return Find<QorAds>("QorAds")->RewardedIsLoaded(); }, 5));
    }

    static GarageRewards& Rewards() { return *Hub().Get<GarageRewards>(); }
    static std::string Modal() { return TextOf("/Canvas/Pages/Message/Window/Text"); }

    // All three answers are needed for a logged in player: an id, a finished load and a name.
    void LogIn() {
        account->id = 12;
        account->loaded = true;
        account->name = "Painter";
    }

    FakeAccount* account = nullptr;
};

TEST_F(RewardsTest, AWatchedVideoGivesALoggedInPlayer500StarsWhateverTheOfferSays) {
    LogIn();
    ProtectedStore().SetInt("offline_stars", 40);
    Command("gotostars");
    EXPECT_EQ(Hub().mode, GarageMode::AdsStarsAward);
    EXPECT_EQ(account->saves, 1);

    Command("getstars:25");
    EXPECT_EQ(Rewards().AwardStarsCount, 25);
    EXPECT_TRUE(Rewards().AdTaskMessage->ActiveSelf());
    game.Wait(kVideo);
    // 40 stars plus the fixed 500 make 540. The 25 of the offer reaches the count and the log, but
    // not the sum.
    EXPECT_EQ(LocalUserR::GetR(), 540);
    EXPECT_FALSE(Rewards().AdTaskMessage->ActiveSelf());
    EXPECT_EQ(Hub().mode, GarageMode::Menu);
    EXPECT_THAT(U5::GetLog(), HasSubstr("GiveStarsAward, id:12, sratsCount:25"));

    // The stars are the device's, and a new start keeps them.
    game.Restart();
    EXPECT_EQ(LocalUserR::GetR(), 540);
}

TEST_F(RewardsTest, AnOfferWhoseTailIsNoNumberStillGivesTheAward) {
    LogIn();
    ProtectedStore().SetInt("offline_stars", 0);
    Command("getstars:many");
    // A tail that is no number reads as 0, which changes nothing in the award, as that does not
    // come from the offer.
    EXPECT_EQ(Rewards().AwardStarsCount, 0);
    game.Wait(kVideo);
    EXPECT_EQ(LocalUserR::GetR(), GarageRewards::kStarsAward);
}

TEST_F(RewardsTest, TheStarsPageIsRefusedWithAReason) {
    struct Case {
        bool online, ads, named;
        int idAfterLoad;
        const char* message;  ///< empty: the stars page opens
    };
    // Offline is refused before the account is asked. Without a name there is nothing to load, so
    // loads stays 0. With a name the account is loaded once, and the id that comes back decides: 0
    // is refused, 7 opens the page.
    const Case cases[] = {
        {false, true, false, 0, "Internet is not reachable"},
        {true, true, false, 0, "You need to login to save stars."},
        {true, true, true, 0, "You need to login to save stars."},
        {true, true, true, 7, ""},
    };
    for (const Case& test : cases) {
        Device::Get().reachable = test.online;
        account->id = 0;
        account->loaded = false;
        account->loads = 0;
        account->name = test.named ? "Painter" : "";
        account->idAfterLoad = test.idAfterLoad;
        // Leaves the message or page of the case before, so the mode checked below comes from this
        // case.
        Command("back");
        Command("gotostars");
        EXPECT_EQ(account->loads, test.named ? 1 : 0) << test.message;
        if (*test.message) {
            EXPECT_EQ(Hub().mode, GarageMode::ModalMessage) << test.message;
            EXPECT_THAT(Modal(), HasSubstr(test.message));
        } else {
            EXPECT_EQ(Hub().mode, GarageMode::AdsStarsAward);
        }
    }
}

TEST_F(RewardsTest, BonusesAskForAnAccountOnlyForStars) {
    Command("bonuses");
    EXPECT_EQ(Hub().mode, GarageMode::Bonuses);

    Command("bonus:rndStars");
    EXPECT_EQ(Hub().mode, GarageMode::ModalMessage);
    EXPECT_THAT(Modal(), HasSubstr("Need login to account to get this bonus"));
    // The choice is kept even though the bonus was refused for want of a login.
    EXPECT_EQ(Rewards().current_bonus, AdBonus::AdBonusType::abRandomStars);

    Command("bonus:rndMap");
    EXPECT_EQ(Rewards().current_bonus, AdBonus::AdBonusType::abRandomMap);
    EXPECT_TRUE(Find("VideoCard")) << "the video starts without a login";

    Device::Get().reachable = false;
    Command("bonuses");
    EXPECT_THAT(Modal(), HasSubstr("Internet is required to receive bonuses"));
}

TEST_F(RewardsTest, AnUnknownBonusKeepsTheLastChoice) {
    Command("bonus:rndWheels");
    // Lets the first video end, so the second command is turned down for its unknown name and not
    // because a video is still running.
    game.Wait(kVideo);
    Command("bonus:nothing");
    EXPECT_EQ(Rewards().current_bonus, AdBonus::AdBonusType::abRandomWheels);
}

TEST_F(RewardsTest, WithoutTheVideosNothingStarts) {
    LogIn();
    // Removed after SetUp has found them ready, so the commands meet a garage without videos
    // although the player is logged in and online.
    DestroyNow(Find("QorAds"));
    ProtectedStore().SetInt("offline_stars", 0);
    Command("getstars:500");
    Command("bonus:rndStars");
    game.Wait(kVideo);
    EXPECT_EQ(LocalUserR::GetR(), 0);
    // The missing videos are passed over in silence: no stars, no message, and the stars page does
    // not open either.
    EXPECT_NE(Hub().mode, GarageMode::ModalMessage);
    Command("gotostars");
    EXPECT_EQ(Hub().mode, GarageMode::Menu);
}

TEST_F(RewardsTest, RandomStarsStayBelowThirty) {
    for (int draw = 0; draw < 50; ++draw) {
        // Starting each draw from zero makes the stored sum equal to the drawn number. The draw is
        // random, so the 50 rounds check the range, both ends included, and not a particular
        // value.
        ProtectedStore().SetInt("offline_stars", 0);
        Rewards().GiveRandomStars30();
        EXPECT_EQ(LocalUserR::GetR(), Rewards().AwardStarsCount);
        EXPECT_GE(Rewards().AwardStarsCount, 0);
        EXPECT_LE(Rewards().AwardStarsCount, GarageRewards::kMostRandomStars);
    }
}

}  // namespace
}  // namespace marvek
