#include "two_games.h"

namespace marvek {
namespace {

TEST_F(TwoGamesTest, TheyMeetTalkSeeEachOthersCarAndDriverAndTheStoppedServerSendsBothBack) {
    const Player vasya = MakePlayer("Vasya"), petya = MakePlayer("Petya");
    // At 1050 s of a 1200 s day the room's sky shows 21 hours.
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
    const auto meets = [&](const Player& own, const Player& other) {
        return fmt::format(R"(expect car_{0}:active == true within 30
expect car_{0}:NetPlayer.isLocalPlayer == false
expect car_{0}:NetPlayer.netshadow == true
expect car_{0}:NetPlayer.values.nick == "{1}" within 10
expect avatar3d_{0}:active == true within 10
expect Sky.DayTime > 20.9 within 10
expect Sky.DayTime < 21.5
)",
                           other.id, other.name) +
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

    const std::string vasyasCar = "car_" + std::to_string(vasya.id);
    GameProcess& a = StartGame(
        "vasya", JoinRoom(vasya, rich, tunes) + meets(vasya, petya) + says("Privet, Petya") +
                     hears(petya, "Zdorovo, Vasya") + Shot("Vasya-chat") + "key A down\nkey S down\n" +
                     hears(petya, "Vizhu stop") + "key S up\nkey A up\nkey W down\n" + hears(petya, "Slyshu motor") +
                     "key W up\nwait 1\ntap imCarExit\nkey W down\n" + hears(petya, "Vizhu tebya") + "key W up\n" +
                     "print " + vasyasCar + ":NetPlayer.values\n" + done + stopped(vasya));
    GameProcess& b = StartGame(
        "petya", JoinRoom(petya) + meets(petya, vasya) + "key V down\nkey V up\n" +
                     sees(vasya, "/Upgradable:Upgradable.InstalledCount == 2") + Shot("Petya-sees-tuning") +
                     hears(vasya, "Privet, Petya") + says("Zdorovo, Vasya") + Shot("Petya-chat") +
                     sees(vasya, "NetPlayer.values.brakeLights == true") + Shot("Petya-sees-brakes") +
                     says("Vizhu stop") + sees(vasya, "NetPlayer.state_rpm > 2000") + says("Slyshu motor") +
                     sees(vasya, "NetPlayer.playerOut == true") + sees(vasya, "NetPlayer.values.OutfitJson != \"\"") +
                     Shot("Petya-sees-driver") + says("Vizhu tebya") + "print " + vasyasCar + ":NetPlayer.values\n" +
                     done + stopped(petya));
    // Once both have seen all, the room server stops.
    ASSERT_TRUE(UntilBothPrinted(a, b, "done"));
    EXPECT_EQ(room_->Stop(), 0);
    ExpectBothHeld(a, b);

    // What Petya's game shows of Vasya's car is what Vasya's game sent: the parts, the wheels and their offset, the
    // paints and the driver's clothes.
    const Json sent = PrintedJson(a, 0), shown = PrintedJson(b, 0);
    ASSERT_TRUE(sent.IsObject() && shown.IsObject()) << sent.Dump() << shown.Dump();
    EXPECT_THAT(sent.At("ustring").AsString(),
                testing::AllOf(testing::HasSubstr("xenon2"), testing::HasSubstr("neon")));
    EXPECT_THAT(sent.At("paint_body_setup").AsString(), testing::HasSubstr("MetallicRed"));
    EXPECT_NE(sent.At("OutfitJson").AsString(), "");
    for (const char* value : {"ustring", "wheels_name", "et", "paint_body_setup", "paint_neon_setup", "OutfitJson",
                              "manIndex", "licencePlateSetup"}) {
        EXPECT_EQ(shown.At(value), sent.At(value)) << value;
    }
}

}  // namespace
}  // namespace marvek
