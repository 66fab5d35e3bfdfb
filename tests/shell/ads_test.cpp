/*
 * Plays rewarded videos against the game's clock and counts the rewards that come out. Watch
 * starts a task whose callback adds to the count and then lets time pass, so the seconds it is
 * given decide whether the video is still running or has ended.
 */
#include "engine/assets/template.h"
#include "shell/ads/qor_ads.h"
#include "support/game_test.h"
#include "support/screen_check.h"

namespace marvek {
namespace {

class AdsTest : public GameTest {
protected:
    AdsTest() : ads(Instantiate("Shell/QorAds")->Get<QorAds>()) {}

    void Watch(double seconds) {
        ads->StartTask([this] { ++rewards; });
        game.Wait(seconds);
    }

    Ref<QorAds> ads;
    int rewards = 0;
};

TEST_F(AdsTest, OnlyAVideoWatchedToItsEndIsRewardedAndAnotherIsThenLoaded) {
    Watch(0.5);
    EXPECT_FALSE(Find("VideoCard")) << "nothing was loaded when the task began, and nothing shows by itself later";

    Watch(1);
    EXPECT_TRUE(IsTidy(*Find("VideoCard")));
    game.Run("tap VideoCard/btnClose\nwait 4");
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(ads->RewardedIsLoaded());

    // The video lasts about three seconds: there is no reward after 2.9 s, and one after 3.2 s.
    Watch(2.9);
    EXPECT_EQ(rewards, 0);
    game.Wait(0.3);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(Find("VideoCard"));
    EXPECT_TRUE(ads->RewardedIsLoaded());
}

TEST_F(AdsTest, AfterTwoFailuresNoMoreVideosAreAskedFor) {
    game.Wait(0.1);
    ads->onRewardedVideoShowFailed();
    ads->onRewardedVideoFailedToLoad();
    EXPECT_EQ(ads->failed_count, 0) << "callbacks wait for the main thread's next frame";
    // Long enough to see the video that was already loaded to its end, so the reward still comes,
    // but no other is loaded after it.
    Watch(3.5);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads->RewardedIsLoaded());
}

}  // namespace
}  // namespace marvek
