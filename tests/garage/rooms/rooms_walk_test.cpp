#include "garage/service_walk.h"
#include "shell/utilities/u5.h"

namespace marvek {
namespace {

/// A new player's way to the rooms and the page for a new one, by taps, on a real service that lists one room, on a
/// screen and in a language. Each page that opens is looked over as a player would.
class RoomsWalkTest : public ServiceWalkTest {
protected:
    RoomsWalkTest() {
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
};

TEST_P(RoomsWalkTest, ANewPlayerFindsTheListedRoomAndThePageForANewOneByTaps) {
    const std::vector<int> pages = Walk("tests/play/online/room_walk.play");
    // The rooms and a new room.
    for (const int page : {22, 23}) EXPECT_THAT(pages, testing::Contains(page));
}

INSTANTIATE_TEST_SUITE_P(Screens, RoomsWalkTest,
                         testing::Values(std::make_tuple(std::make_pair(1024, 768), "EN"),
                                         std::make_tuple(std::make_pair(1680, 720), "RU")),
                         GarageOnScreenTest::Name);

}  // namespace
}  // namespace marvek
