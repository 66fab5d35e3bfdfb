#include "two_games.h"

namespace marvek {
namespace {

using namespace std::chrono_literals;

/// Either game's whole script on a busy machine: the drive to the start and, should the lanes be reached only once the
/// lights are green, a whole cycle of the lights more.
constexpr auto kRaceTime = 9min;

/// The room's driving scene slides in over the garage's pages a moment after the car is made; the camera then looks
/// on from behind the car, where the lights, the other car and its tag show.
constexpr const char* kSettled = "expect garage.switching_mode == false within 10\nwait 4\ntap imCamera\n";

/// Each plays in English and starts with stars of his own, so that what he wins shows.
constexpr const char* kStars = "store plain Lang \"EN\"\nstore protected offline_stars 100\n";

/// From the start places across the apron's row of lamps between two of them, down the taxiway, over to the
/// runway's far end and from behind into the first lane's start area at `x`, for the car of player `id`. A straight
/// drive runs into the tower, the flagpole or a lamp, and a point come at askew is circled rather than reached: this
/// way keeps clear of them all and comes at each point straight enough. Each leg is checked, so that a car that is
/// stuck says where.
std::string ToLane(int id, int x) {
    return fmt::format(R"(goto -100 50 40 30
expect car_{0}:position.z > 40
goto -110 -300 60 60
expect car_{0}:position.z < -280
goto -110 -560 50 40
expect car_{0}:position.z < -540
goto -60 -650 40 30
expect car_{0}:position.x > -70
goto {1} -640 25 40
expect car_{0}:position.x > {2}
goto {1} -603 15 20
expect car_{0}:position.z > -608
)",
                       id, x, x - 6);
}

/// A game that ends leaves the room, and the other's game takes its car and tag away: Vasya stays until Petya, who
/// finishes later, has seen all and said so.
constexpr const char* kSaysDone =
    "expect imChatFront:UiImage.fillAmount == 1 within 20\ntap imChat\ntype \"Finish\\n\"\n"
    "expect Control.chatLines contains \"Petya:Finish\" within 30\n";
constexpr const char* kHearsDone = "expect Control.chatLines contains \"Petya:Finish\" within 120\n";

/// The text of the name tag over player `id`'s car.
std::string Tag(int id) {
    return fmt::format("avatar3d_{}/Face/Name:TextMesh.text", id);
}

/// Two games in the airfield's drag lane: both wait in its start area through red and yellow, the lights turn
/// green at second 114 of the room's cycle, each leaves to "START!", Vasya first, and both see the same places and
/// who wins the stars.
TEST_F(TwoGamesTest, LongADragRaceStartsOnGreenForBothAndEachSeesThePlacesAndTheWinnersStars) {
    const Player vasya = MakePlayer("Vasya"), petya = MakePlayer("Petya");
    // The room's clock opens at second 10 of a cycle in the afternoon, so that the two, after joining and driving to
    // the lane, are in its start area well within the red of the following cycle however slowly they start.
    StartRoom({"--start-time", "610"});
    const std::string vasyasCar = "car_" + std::to_string(vasya.id), petyasCar = "car_" + std::to_string(petya.id);

    // A race is among the cars that leave one start area: the two stand side by side in the first lane's, which is
    // 7 m wide. Vasya drives there first and waits for Petya, then for the whole of a red phase. He leaves on green at
    // once; he wins, and the table gives the winner of two racers 5 stars.
    GameProcess& a = StartGame(
        "vasya-race",
        JoinRoom(vasya, kStars) + kSettled + ToLane(vasya.id, -10) +
            "expect Dragzone1:Dragzone.ThisPlayerIN == true within 10\nprint protected:offline_stars\n" + "expect " +
            petyasCar + ":position.z < -620 within 400\nexpect " + petyasCar + ":position.z > -607 within 90\n" +
            "expect Dragzone1:Dragzone.mode == 1 within 150\n" +
            "expect Dragzone1:Dragzone.ZoneCycleTime > 108 within 130\n" + Shot("race-lights-vasya") +
            "expect Dragzone1:Dragzone.mode == 3 within 20\nprint Dragzone1:Dragzone.ZoneCycleTime\n" +
            "expect RaceLights:RaceLights.mode == 1 within 2\n" +
            "key W down\nexpect txtBonus:Label.text == \"START!\" within 15\nkey W up\n" +
            "goto -10 -150 140 60\nexpect Control.chatLines contains \"Vasya win the race!\" within 10\n" +
            "expect txtBonus:Label.text == \"5\" within 5\nprint protected:offline_stars\n" +
            "expect Control.chatLines contains \"Petya gets 2 place!\" within 60\n" + "expect " + Tag(petya.id) +
            " contains \"2. \" within 5\nprint " + Tag(petya.id) + "\n" + Shot("race-won-vasya") + kHearsDone);
    // Petya sets off once Vasya is well on his way, so that the two do not meet on the way down, and gives Vasya two
    // seconds' start. He looks at "START!" once it has faded in, which takes a second.
    GameProcess& b = StartGame(
        "petya-race",
        JoinRoom(petya, kStars) + kSettled + "expect " + vasyasCar + ":position.z < -250 within 400\n" +
            ToLane(petya.id, -6) +
            "expect Dragzone1:Dragzone.ThisPlayerIN == true within 10\nprint protected:offline_stars\n" +
            "expect Dragzone1:Dragzone.mode == 1 within 150\nexpect Dragzone1:Dragzone.mode == 2 within 130\n" +
            "wait 0.5\n" + Shot("race-yellow-petya") +
            "expect Dragzone1:Dragzone.mode == 3 within 20\nprint Dragzone1:Dragzone.ZoneCycleTime\n" +
            "expect RaceLights:RaceLights.mode == 1 within 2\nwait 2\n" +
            "key W down\nexpect txtBonus:Label.text == \"START!\" within 15\nwait 0.8\n" + Shot("race-start-petya") +
            "key W up\n" +
            "goto -6 -150 140 60\nexpect Control.chatLines contains \"Vasya win the race!\" within 10\n" +
            "expect Control.chatLines contains \"Petya gets 2 place!\" within 10\n" + "expect " + Tag(vasya.id) +
            " contains \"1. \" within 5\nprint " + Tag(vasya.id) + "\nprint protected:offline_stars\n" +
            Shot("race-places-petya") + kSaysDone);
    const int first = a.Wait(kRaceTime), second = b.Wait(kRaceTime);
    ASSERT_EQ(first, 0) << LastLines(a.Log());
    ASSERT_EQ(second, 0) << LastLines(b.Log());

    // Both saw green at the same second of the room's cycle.
    EXPECT_EQ(PrintedJson(a, 1).AsFloat(), 114);
    EXPECT_EQ(PrintedJson(b, 1).AsFloat(), 114);
    // The tags: each game shows the other's place over his car.
    EXPECT_EQ(PrintedJson(a, 3).AsString(), "<color=red>2. </color>Petya");
    EXPECT_EQ(PrintedJson(b, 2).AsString(), "<color=red>1. </color>Vasya");
    // The winner has his stars, the second none.
    EXPECT_EQ(PrintedJson(a, 2).AsInt(), PrintedJson(a, 0).AsInt() + 5);
    EXPECT_EQ(PrintedJson(b, 3).AsInt(), PrintedJson(b, 0).AsInt());
}

/// A printed position.
Vec3 PrintedPosition(const GameProcess& game, std::size_t index) {
    const Json printed = PrintedJson(game, index);
    return printed.IsArray() ? printed.AsVec3() : Vec3(NAN);
}

/// How far apart two printed positions lie across the ground, m.
float AcrossTheGround(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

/// The airfield's ball, which the room server holds: Vasya's car pushes it on, and both games show it where it has
/// rolled to.
TEST_F(TwoGamesTest, TheBallThatOneCarPushesRollsToTheSamePlaceOnBothScreens) {
    const Player vasya = MakePlayer("Vasya"), petya = MakePlayer("Petya");
    StartRoom({"--start-time", "610"});
    const std::string vasyasCar = "car_" + std::to_string(vasya.id), petyasCar = "car_" + std::to_string(petya.id);
    // Once the ball has rolled out, for both, each says where the room puts it and where its own game shows it.
    const std::string rolledOut = "expect Ball:position.z > 115 within 200\nwait 10\n";
    const std::string where = "print Ball:SoccerBall.serverPos\nprint Ball:position\n";
    // The ball stands at (-215, 110) on the apron. Vasya comes up behind it, and once Petya looks on he drives on
    // through its place.
    GameProcess& a = StartGame("vasya-ball", JoinRoom(vasya) + kSettled + "print Ball:position\n" +
                                                 "goto -215 60 30 30\ngoto -215 98 20 20\n" + Shot("ball-ahead-vasya") +
                                                 "expect " + petyasCar + ":position.z > 75 within 200\nwait 3\n" +
                                                 "goto -215 135 25 20\n" + rolledOut + where + Shot("ball-vasya"));
    // Petya drives up beside the ball's place once Vasya is out of his way, and watches.
    GameProcess& b = StartGame("petya-ball", JoinRoom(petya) + kSettled + "print Ball:position\n" + "expect " +
                                                 vasyasCar + ":position.z > 50 within 200\n" + "goto -195 85 25 30\n" +
                                                 rolledOut + where + Shot("ball-petya"));
    const int first = a.Wait(kRaceTime), second = b.Wait(kRaceTime);
    ASSERT_EQ(first, 0) << LastLines(a.Log());
    ASSERT_EQ(second, 0) << LastLines(b.Log());

    // It stood at its start for both, and was pushed on ahead of the car, some metres.
    const Vec3 start(-215, 0, 110);
    EXPECT_LT(AcrossTheGround(PrintedPosition(a, 0), start), 0.5f);
    EXPECT_LT(AcrossTheGround(PrintedPosition(b, 0), start), 0.5f);
    const Vec3 heldA = PrintedPosition(a, 1), heldB = PrintedPosition(b, 1);
    EXPECT_GT(heldA.z - start.z, 5) << Json(heldA).Dump();
    // The room's word is the same for both, to the float: at rest its last position was the last sent to each.
    EXPECT_LT(AcrossTheGround(heldA, heldB), 0.001f) << Json(heldA).Dump() << Json(heldB).Dump();
    // Each game's ball is a body of its own, pulled each frame toward the room's word and settling on the ground, a
    // few centimetres off it where the pull and the ground's slope meet, the pusher's ball most, which his car nudged
    // too. A tenth of a metre each, a twentieth of the ball's width, is a ball that both see in one place; a game that
    // showed a ball of its own making, or missed the room's last word, would be metres out.
    const Vec3 shownA = PrintedPosition(a, 2), shownB = PrintedPosition(b, 2);
    EXPECT_LT(AcrossTheGround(shownA, heldA), 0.1f) << Json(shownA).Dump();
    EXPECT_LT(AcrossTheGround(shownB, heldB), 0.1f) << Json(shownB).Dump();
    EXPECT_LT(AcrossTheGround(shownA, shownB), 0.2f) << Json(shownA).Dump() << Json(shownB).Dump();
}

}  // namespace
}  // namespace marvek
