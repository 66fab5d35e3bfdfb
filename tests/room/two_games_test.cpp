#include "two_games.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"

namespace marvek {
namespace {

/// How far a wheel's pose turns it about the car's vertical from straight ahead, degrees, whichever way its angles
/// came out.
float SteeredBy(const Json& pose) {
    const float yaw = std::fmod(std::abs(pose.At("rotation").AsVec3().y), 180.0f);
    return std::min(yaw, 180 - yaw);
}

TEST_F(TwoGamesTest, TheyMeetTalkSeeEachOthersCarAndDriverAndTheStoppedServerSendsBothBack) {
    const Player vasya = MakePlayer("Vasya"), petya = MakePlayer("Petya");
    // At 1050 s of a 1200 s day the room's sky shows 21 hours, and an hour passes in 50 s: the games join before the
    // room's night turns into the next day, however slowly they start.
    StartRoom({"--start-time", "1050"});

    // Vasya has points and stars to spend and tunes his car on the garage's pages before he goes online.
    const std::string rich = R"(store plain Lang "EN"
store protected helpers 0
store protected CarName "Vaz2106"
store protected offline_stars 2000
store protected sa1 5000.0
store protected stime 9000.0
store protected P0 true
)";
    const std::string tunes = R"(tap btnTuning
expect garage.switching_mode == false within 10
wait 2
tap iconXenon
wait 1
tap xenon2Btn
wait 0.5
tap xenon2Btn
wait 0.5
tap xenon2Btn
expect Upgradable.InstalledCount == 1 within 5
tap iconStyling
wait 1
tap neonBtn
expect Upgradable.InstalledCount == 2 within 5
tap iconWheel
wait 1
tap stampedBtn
wait 0.5
drag Offset/Slider 200 0
tap btnBack
expect garage.mode == 1 within 10
expect garage.switching_mode == false within 10
wait 1
tap btnPaint
expect garage.switching_mode == false within 10
wait 1
tap stylesBody/Viewport/Content/MetallicRed
wait 1
tap btnRacer
wait 1
tap btnNextMan
tap Garments/hair/Up
wait 1
)" + Shot("Vasya-tuned") + R"(tap btnBack
expect garage.mode == 1 within 10
expect garage.switching_mode == false within 10
wait 1
)";
    // The other may still be tuning his car, which under the sanitizers takes a while.
    const auto meets = [&](const Player& own, const Player& other) {
        return fmt::format(R"(expect car_{0}:active == true within 120
expect car_{0}:NetPlayer.isLocalPlayer == false
expect car_{0}:NetPlayer.netshadow == true
expect car_{0}:NetPlayer.values.nick == "{1}" within 10
expect avatar3d_{0}:active == true within 10
expect car_{2}:NetPlayer.isLocalPlayer == true within 30
expect Sky.DayTime > 20.9 within 10
expect Sky.DayTime < 23.9
)",
                           other.id, other.name, own.id) +
               Shot(own.name + "-meets");
    };
    // Each says in the chat what it has seen, and the other waits for that line before it goes on. The chat's button
    // fills up again before it takes another line.
    const auto says = [](const std::string& line) {
        return fmt::format("expect imChatFront:UiImage.fillAmount == 1 within 20\ntap imChat\ntype \"{}\\n\"\n", line);
    };
    const auto hears = [](const Player& from, const std::string& line) {
        return fmt::format("expect Control.chatLines contains \"{}:{}\" within 30\n", from.name, line);
    };
    const auto sees = [](const Player& other, const std::string& what) {
        return fmt::format("expect car_{}{}{} within 30\n", other.id, what.starts_with('/') ? "" : ":", what);
    };
    // Tells the test that the game is ready for the server to stop.
    const std::string done = "store plain Meeting \"done\"\nprint plain:Meeting\n";
    // The server's notice, over the garage's menu.
    const auto stopped = [&](const Player& own) {
        return R"(expect garage.mode == 33 within 30
expect garage.ModalMessage_text_en == "The server is stopped."
expect MarvekNetworkManager.inRoom == false
)" + Shot(own.name + "-stopped");
    };

    // The cars start in rows that face along z, some 60 m behind the zero line: Vasya drives on until he is ahead of
    // Petya's windscreen, brakes and steers, revs, then steps out and walks.
    const std::string vasyasCar = "car_" + std::to_string(vasya.id);
    const std::string car = "car_" + std::to_string(vasya.id);
    GameProcess& a = StartGame(
        "vasya", JoinRoom(vasya, rich, tunes) + meets(vasya, petya) + says("Privet, Petya") +
                     hears(petya, "Zdorovo, Vasya") + Shot("Vasya-chat") + "key W down\nexpect " + car +
                     ":position.z > -40 within 30\nkey W up\nkey D down\nkey S down\n" + hears(petya, "Vizhu stop") +
                     "print " + car + ":NetPlayer.wheelsPos\nkey S up\nkey D up\nkey W down\n" +
                     hears(petya, "Slyshu motor") + "key W up\nwait 1\ntap imCarExit\nexpect " + car +
                     ":AxisCarController.racerOut == true within 10\nprint " + car + ":NetPlayer.values\nkey W down\n" +
                     hears(petya, "Vizhu tebya") + "key W up\nwait 1\nprint " + car + ":NetPlayer.values\n" +
                     says("Stoyu") + done + stopped(vasya));
    // Petya looks at the steered wheels once they have long stood still, before he says so.
    GameProcess& b = StartGame(
        "petya", JoinRoom(petya) + meets(petya, vasya) + sees(vasya, "/Upgradable:Upgradable.InstalledCount == 2") +
                     Shot("Petya-sees-tuning") + hears(vasya, "Privet, Petya") + says("Zdorovo, Vasya") +
                     Shot("Petya-chat") + sees(vasya, "position.z > -40") + Shot("Petya-sees-car") +
                     sees(vasya, "NetPlayer.values.brakeLights == true") + Shot("Petya-sees-brakes") +
                     "expect imChatFront:UiImage.fillAmount == 1 within 20\nprint " + car + ":NetPlayer.wheelsPos\n" +
                     says("Vizhu stop") + sees(vasya, "NetPlayer.state_rpm > 2000") + says("Slyshu motor") +
                     sees(vasya, "NetPlayer.playerOut == true") + sees(vasya, "NetPlayer.values.OutfitJson != \"\"") +
                     Shot("Petya-sees-driver") + says("Vizhu tebya") + hears(vasya, "Stoyu") +
                     Shot("Petya-sees-walker") + "print " + car + ":NetPlayer.values\n" + done + stopped(petya));
    // Once both have seen all, the room server stops.
    ASSERT_TRUE(UntilBothPrinted(a, b, "done"));
    EXPECT_EQ(room_->Stop(), 0);
    ExpectBothHeld(a, b);

    // The front wheels that Vasya steers to the right turn so on Petya's screen; the rear ones do not.
    const Json sentWheels = PrintedJson(a, 0), shownWheels = PrintedJson(b, 0);
    ASSERT_TRUE(sentWheels.IsArray() && shownWheels.IsArray()) << sentWheels.Dump() << shownWheels.Dump();
    EXPECT_GT(SteeredBy(sentWheels.Items().at(0)), 10) << sentWheels.Dump();
    EXPECT_LT(SteeredBy(sentWheels.Items().at(2)), 1) << sentWheels.Dump();
    for (std::size_t wheel = 0; wheel < 4; ++wheel)
        EXPECT_NEAR(SteeredBy(shownWheels.Items().at(wheel)), SteeredBy(sentWheels.Items().at(wheel)), 1) << wheel;

    // What Petya's game shows of Vasya's car is what Vasya's game sent: the parts, the wheels and their offset, the
    // paints, the plate and the driver's clothes, and the driver where he has walked to.
    const Json sent = PrintedJson(a, 2), shown = PrintedJson(b, 1);
    ASSERT_TRUE(sent.IsObject() && shown.IsObject()) << sent.Dump() << shown.Dump();
    EXPECT_THAT(sent.At("ustring").AsString(),
                testing::AllOf(testing::HasSubstr("xenon2"), testing::HasSubstr("neon")));
    EXPECT_THAT(sent.At("paint_body_setup").AsString(), testing::HasSubstr("MetallicRed"));
    EXPECT_NE(sent.At("OutfitJson").AsString(), "");
    for (const char* value : {"ustring", "wheels_name", "et", "paint_body_setup", "paint_neon_setup", "OutfitJson",
                              "manIndex", "licencePlateSetup"}) {
        EXPECT_EQ(shown.At(value), sent.At(value)) << value;
    }
    const Vec3 walked = sent.At("man_position").AsVec3(), seen = shown.At("man_position").AsVec3();
    EXPECT_LT(Length(seen - walked), 0.5f);
    EXPECT_GT(Length(walked - PrintedJson(a, 1).At("man_position").AsVec3()), 3) << "from where he stepped out";
}

TEST_F(TwoGamesTest, OneWhoLeavesIsBackInItsGarageAndTheOtherStaysToHearOfIt) {
    const Player vasya = MakePlayer("Vasya"), petya = MakePlayer("Petya");
    StartRoom();
    const auto meets = [](const Player& other) {
        return fmt::format("expect car_{}:NetPlayer.values.nick == \"{}\" within 30\n", other.id, other.name);
    };
    // Vasya says goodbye once Petya's chat has shown that it is up, and leaves.
    GameProcess& a = StartGame(
        "vasya", JoinRoom(vasya) + meets(petya) + R"(expect Control.chatLines contains "Petya:Privet" within 30
tap imChat
type "Poka\n"
expect Control.chatLines contains "Vasya:Poka" within 30
tap btnExitRoom
expect MarvekNetworkManager.inRoom == false within 20
expect garage.mode == 1 within 20
expect scene == "garage"
expect Canvas/Pages/Rooms/OnlineGame:active == false
)" + Shot("Vasya-left"));
    // Petya stays on a while after the goodbye, long past Vasya's leaving, and is still in the room then.
    GameProcess& b = StartGame("petya", JoinRoom(petya) + meets(vasya) +
                                            fmt::format(R"(expect car_{}:NetPlayer.isLocalPlayer == true within 30
tap imChat
type "Privet\n"
expect Control.chatLines contains "Vasya:Poka" within 30
wait 15
expect MarvekNetworkManager.inRoom == true
)",
                                                        petya.id) +
                                            Shot("Petya-stays"));
    EXPECT_EQ(a.Wait(kGameTime), 0) << LastLines(a.Log());
    EXPECT_EQ(b.Wait(kGameTime), 0) << LastLines(b.Log());
    EXPECT_THAT(b.Log(), testing::HasSubstr(fmt::format("OnPlayerLeaveRoom, id:{}", vasya.id)));
}

}  // namespace
}  // namespace marvek
