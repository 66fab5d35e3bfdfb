/*
 * Checks the star balance, which adds the service's bonus to the stored changes, and the count of
 * seconds since the start of 2020.
 */
#include "webservice/local_user_r.h"

#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "support/game_test.h"
#include "webservice/service_settings.h"

namespace marvek {
namespace {

struct GenerousService : Component, ServiceSettings {
    void RequestActiveSettings() override {}
    int TesterBonus() const override { return 25; }
};

COMPONENT(GenerousService) {}

using StarsTest = GameTest;

TEST_F(StarsTest, TheBalanceBeginsAtTheServicesBonus) {
    EXPECT_EQ(LocalUserR::GetR(), 0);
    CreateObject("WebService").Add<GenerousService>();
    // 25 from the service and 10 here make 35. Taking 40 away then leaves -5, so the balance is
    // not held at zero.
    LocalUserR::UpdateR(10);
    EXPECT_EQ(LocalUserR::GetR(), 35);
    LocalUserR::UpdateR(-40);
    EXPECT_EQ(LocalUserR::GetR(), -5);
    LocalUserR::Fish();
    EXPECT_EQ(LocalUserR::GetR(), 0);
}

TEST_F(StarsTest, SecondsSince2020RoundDown) {
    using namespace std::chrono;
    constexpr sys_days kNewYear = 2020y / January / 1;
    EXPECT_EQ(LocalUserR::Dd(kNewYear + 30s), 30);
    // Rounding toward zero would give 0 here.
    EXPECT_EQ(LocalUserR::Dd(kNewYear - 500ms), -1);
}

}  // namespace
}  // namespace marvek
