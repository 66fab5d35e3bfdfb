#include <fstream>

#include "account/seed.h"
#include "account/service_process.h"
#include "engine/assets/configuration.h"
#include "engine/core/files.h"
#include "garage/garage_test.h"
#include "support/screen_check.h"
#include "support/web_server.h"

namespace marvek {
namespace {

/// A new player's whole way through the account pages, by taps, on a real service that holds the seeded accounts, on a
/// screen and in a language. Each page that opens is looked over as a player would.
class AccountWalkTest : public GarageOnScreenTest {
protected:
    AccountWalkTest()
        : service(folder.Path(), ""),
          client(service.Host(), service.Port()),
          settings(account::LoadSettings(ProgramFolder() / account::kSettingsFile, folder.Path())),
          calls(client, settings) {
        Configuration::Get().SetForRun("service.address", service.Url() + "/");
        account::SeedService(calls, folder.Path(), "");
        PlainStore().SetInt("FirstControlSetup", 1);
    }

    bool Exists(const std::string& name) const {
        return calls.Call("userexists2.php", {{"username", name}, {"hash", calls.Sign(name)}}).body == "1";
    }

    TemporaryFolder folder;
    account::ServiceProcess service;
    account::HttpClient client;
    account::ServiceSettings settings;
    account::GameCalls calls;
};

TEST_P(AccountWalkTest, ANewPlayerMakesRenamesLeavesReturnsToAndDeletesAnAccountByTaps) {
    OpenGarage();
    std::ifstream file(SourceFolder() / "tests/play/online/account_walk.play");
    ASSERT_TRUE(file);
    std::vector<int> pages;
    bool opening = false;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        SCOPED_TRACE(fmt::format("line {}: {}", number, line));
        ASSERT_NO_THROW(RunPatiently(game, line));
        // A page has come to rest once the wait after its switch is over.
        if (line.starts_with("expect garage.mode")) opening = true;
        if (opening && line.starts_with("wait")) {
            opening = false;
            pages.push_back(static_cast<int>(Hub().mode));
            EXPECT_TRUE(IsTidy(*Find("Canvas"))) << "on page " << pages.back();
        }
    }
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
