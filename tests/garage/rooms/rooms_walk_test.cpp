#include <fstream>

#include "account/seed.h"
#include "account/service_process.h"
#include "engine/assets/configuration.h"
#include "engine/core/files.h"
#include "garage/garage_test.h"
#include "shell/utilities/u5.h"
#include "support/screen_check.h"
#include "support/web_server.h"

namespace marvek {
namespace {

/// A new player's way to the rooms and the page for a new one, by taps, on a real service that lists one room, on a
/// screen and in a language. Each page that opens is looked over as a player would.
class RoomsWalkTest : public GarageOnScreenTest {
protected:
    RoomsWalkTest()
        : service(folder.Path(), ""),
          client(service.Host(), service.Port()),
          settings(account::LoadSettings(ProgramFolder() / account::kSettingsFile, folder.Path())),
          calls(client, settings) {
        Configuration::Get().SetForRun("service.address", service.Url() + "/");
        const std::string version = std::to_string(U5C::Version());
        EXPECT_EQ(calls
                      .Call("addroom.php", {{"address", "127.0.0.1"},
                                            {"port", "7000"},
                                            {"room_name", "Friends"},
                                            {"max_players", "10"},
                                            {"map", "7"},
                                            {"pass", ""},
                                            {"hash", calls.Sign("Friends")},
                                            {"version", version}})
                      .body,
                  "1");
        EXPECT_EQ(calls
                      .Call("roomreport.php", {{"room_name", "Friends"},
                                               {"address", "127.0.0.1"},
                                               {"port", "7000"},
                                               {"players", "4"},
                                               {"hash", calls.Sign("Friends")}})
                      .body,
                  "1");
    }

    TemporaryFolder folder;
    account::ServiceProcess service;
    account::HttpClient client;
    account::ServiceSettings settings;
    account::GameCalls calls;
};

TEST_P(RoomsWalkTest, ANewPlayerFindsTheListedRoomAndThePageForANewOneByTaps) {
    OpenGarage();
    std::ifstream file(SourceFolder() / "tests/play/online/room_walk.play");
    ASSERT_TRUE(file);
    std::vector<int> pages;
    bool opening = false;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        SCOPED_TRACE(fmt::format("line {}: {}", number, line));
        ASSERT_NO_THROW(RunPatiently(game, line));
        if (line.starts_with("expect garage.mode")) opening = true;
        if (opening && line.starts_with("wait")) {
            opening = false;
            pages.push_back(static_cast<int>(Hub().mode));
            EXPECT_TRUE(IsTidy(*Find("Canvas"))) << "on page " << pages.back();
        }
    }
    // The rooms and a new room.
    for (const int page : {22, 23}) EXPECT_THAT(pages, testing::Contains(page));
}

INSTANTIATE_TEST_SUITE_P(Screens, RoomsWalkTest,
                         testing::Values(std::make_tuple(std::make_pair(1024, 768), "EN"),
                                         std::make_tuple(std::make_pair(1680, 720), "RU")),
                         GarageOnScreenTest::Name);

}  // namespace
}  // namespace marvek
