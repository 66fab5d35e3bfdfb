#include "garage/service_walk.h"

namespace marvek {
namespace {

/// A new player's whole way through the account pages, by taps, on a real service that holds the seeded accounts, on a
/// screen and in a language. Each page that opens is looked over as a player would.
class AccountWalkTest : public ServiceWalkTest {
protected:
    AccountWalkTest() { account::SeedService(calls, folder.Path(), ""); }

    bool Exists(const std::string& name) const {
        return calls.Call("userexists2.php", {{"username", name}, {"hash", calls.Sign(name)}}).body == "1";
    }
};

TEST_P(AccountWalkTest, ANewPlayerMakesRenamesLeavesReturnsToAndDeletesAnAccountByTaps) {
    const std::vector<int> pages = Walk("tests/play/online/account_walk.play");
    // Online, a new account, its settings, the leaders, the personal data and the question before deleting.
    for (const int page : {12, 10, 11, 19, 29, 30}) EXPECT_THAT(pages, testing::Contains(page));
    EXPECT_FALSE(Exists("Walker"));
    EXPECT_TRUE(Exists(account::seed::Name(1)));
}

INSTANTIATE_TEST_SUITE_P(Screens, AccountWalkTest,
                         testing::Values(std::make_tuple(std::make_pair(1024, 768), "EN"),
                                         std::make_tuple(std::make_pair(1680, 720), "RU")),
                         GarageOnScreenTest::Name);

}  // namespace
}  // namespace marvek
