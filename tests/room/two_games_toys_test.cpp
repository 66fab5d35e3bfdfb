#include "two_games.h"

namespace marvek {
namespace {

using namespace std::chrono_literals;

/// Either game's whole script, on a busy machine.
constexpr auto kToysTime = 6min;

/// The room's driving scene slides in over the garage's pages a moment after the car is made.
constexpr const char* kSettled = "expect garage.switching_mode == false within 10\nwait 4\n";

/// Each plays in English and starts with stars of his own, so that what he wins shows.
constexpr const char* kStars = "store plain Lang \"EN\"\nstore protected offline_stars 100\n";

/// A printed position.
Vec3 PrintedPosition(const GameProcess& game, std::size_t index) {
    const Json printed = PrintedJson(game, index);
    return printed.IsArray() ? printed.AsVec3() : Vec3(NAN);
}

/// The toys of the airfield between two games: the gate that one opens before the other comes and a star that one
/// picks up.
TEST_F(TwoGamesTest, LongTheGateAndTheStarAreTheSameForBoth) {
    const Player vasya = MakePlayer("Vasya"), petya = MakePlayer("Petya");
    // Noon of the room's day, for a look at the airfield.
    StartRoom({"--start-time", "601"});
    const std::string petyasCar = "car_" + std::to_string(petya.id);
    // Vasya opens the gate before Petya comes, and closes it when Petya is there.
    GameProcess& a =
        StartGame("vasya-toys", JoinRoom(vasya, kStars) + kSettled +
                                    "tap imCamera\ngoto -72 0 20 40\nexpect @ScreenHandleUI:active == true\n" +
                                    "tap @ScreenHandleUI\nexpect LeafLeft:Door.status == 0 within 10\n" +
                                    Shot("gate-opened") + "store plain Toys \"gate open\"\nprint plain:Toys\n" +
                                    "expect " + petyasCar + ":active == true within 120\nwait 8\n" +
                                    "tap @ScreenHandleUI\nexpect LeafLeft:Door.status == 1 within 10\n" +
                                    "expect bonus1:position.z != 0 within 120\nprint bonus1:position\n");
    ASSERT_TRUE(UntilPrinted(a, "gate open") && a.Running()) << LastLines(a.Log());
    // Petya, coming late, finds the gate open, sees it close, and takes the star where it lay: from where the drive
    // stops, a few metres short, he drives at the star itself, too briefly to reach its next place. The straight way
    // from the start rows to the star runs into the runway's lamp at (-26.5, -10), where the car stalls: he drives
    // first over the grass to a point from which the way to the star passes halfway between two of the runway's
    // lamps, which stand 60 m apart, and on the way there passes the apron's lamps well clear.
    GameProcess& b =
        StartGame("petya-toys",
                  JoinRoom(petya, kStars) + "expect LeafLeft:Door.status == 0 within 10\n" + Shot("gate-late") +
                      kSettled + "tap imCamera\nexpect LeafLeft:Door.status == 1 within 60\n" + Shot("gate-closed") +
                      "print protected:offline_stars\ngoto -40 -55 30 60\ngoto 0 0 30 60\ngoto bonus1 15 6\n" +
                      "expect bonus1:position.z != 0 within 20\n" +
                      "print bonus1:position\nprint protected:offline_stars\nwait 0.8\n" + Shot("star-taken"));
    const int first = a.Wait(kToysTime), second = b.Wait(kToysTime);
    ASSERT_EQ(first, 0) << LastLines(a.Log());
    ASSERT_EQ(second, 0) << LastLines(b.Log());

    // The star that Petya took lies at the same new place for both, and he has it.
    const Vec3 starA = PrintedPosition(a, 1), starB = PrintedPosition(b, 1);
    EXPECT_LT(Distance(starA, starB), 0.01f);
    EXPECT_GT(Distance(starA, Vec3(0)), 100) << "another of the places";
    EXPECT_EQ(PrintedJson(b, 2).AsInt(), PrintedJson(b, 0).AsInt() + 1);
}

/// The hens of the test track, which the room runs: one game's car runs one down, and both see it tumble.
TEST_F(TwoGamesTest, AHenThatACarHitsTumblesOnBothScreensAndGivesItsDriverAStar) {
    const Player vasya = MakePlayer("Vasya"), petya = MakePlayer("Petya");
    StartRoom({"--start-time", "601"}, "polygon_online");
    const std::string petyasCar = "car_" + std::to_string(petya.id);
    GameProcess& a = StartGame("vasya-hens", JoinRoom(vasya, kStars) + kSettled + "tap imCamera\nexpect " + petyasCar +
                                                 ":active == true within 120\ngoto chicken3 25 20\n" +
                                                 "expect chicken3:Chicken.last_hit_time > 0 within 60\n" +
                                                 Shot("hen-hit") + "print protected:offline_stars\n");
    GameProcess& b =
        StartGame("petya-hens", JoinRoom(petya, kStars) + kSettled +
                                    "expect chicken3:Chicken.localRotationSpeedEnabled == true within 150\n" +
                                    Shot("hen-tumbles") + "print protected:offline_stars\n");
    const int first = a.Wait(kToysTime), second = b.Wait(kToysTime);
    ASSERT_EQ(first, 0) << LastLines(a.Log());
    ASSERT_EQ(second, 0) << LastLines(b.Log());
    EXPECT_GT(PrintedJson(a, 0).AsInt(), 100) << "a star for each hen hit";
    EXPECT_EQ(PrintedJson(b, 0).AsInt(), 100) << "none for the one who looked on";
}

}  // namespace
}  // namespace marvek
