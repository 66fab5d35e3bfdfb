#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "game_calls.h"
#include "game_process.h"
#include "http_client.h"
#include "room_client.h"
#include "room_process.h"
#include "service_process.h"
#include "settings.h"

namespace marvek {
namespace {

constexpr auto kGameTime = std::chrono::minutes(4);

struct Player {
    int id = 0;
    std::string name;
    std::string password;
};

/// Two real games that meet in a real room server's room, listed by a real account service. Each game's script
/// waits for what the other does only by what it sees, so the two run on in step.
class TwoGamesTest : public testing::Test {
protected:
    void SetUp() override {
        service_ = std::make_unique<account::ServiceProcess>(folder_.Path() / "service", "");
        settings_ = account::LoadSettings(ProgramFolder() / account::kSettingsFile, folder_.Path() / "service");
        client_ = std::make_unique<account::HttpClient>(service_->Host(), service_->Port());
        // MARVEK_TEST_GAMES keeps the games' scripts, logs and pictures for a look; else they go with the test.
        const char* kept = std::getenv("MARVEK_TEST_GAMES");
        games_folder_ = kept && *kept ? std::filesystem::path(kept) : folder_.Path() / "games";
        std::filesystem::create_directories(games_folder_);
    }

    account::GameCalls Calls() const { return {*client_, settings_}; }

    Player MakePlayer(const std::string& name) {
        const std::string password = name + "-secret";
        EXPECT_EQ(Calls().AddUser(name, password).body, "1");
        const std::string user = Calls().GetUser(name, password).body;
        return {.id = std::stoi(user.substr(0, user.find('|'))), .name = name, .password = password};
    }

    void StartRoom(std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments{"--service", service_->Url(), "--listen",  "127.0.0.1:0", "--map",
                                           "myachkovo", "--name",        "Myachkovo", "--max",       "4"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        room_ = std::make_unique<RoomProcess>(folder_.Path() / "room.log", arguments);
    }

    /// The lines that log `player` in through the garage's pages and take it into the listed room, with `stored`
    /// preferences before the start and `inGarage` before going online. A page's window slides a moment on after the
    /// garage has switched to it, so each tap waits for that beside the page.
    std::string JoinRoom(const Player& player, const std::string& stored = "", const std::string& inGarage = "") const {
        return fmt::format(R"(store plain FirstControlSetup 1
store protected username "{}"
store protected password "{}"
{}start
expect garage.mode == 1 within 10
expect garage.switching_mode == false within 10
wait 1
{}tap btnOnline
expect garage.mode == 10 within 30
expect garage.switching_mode == false within 10
wait 1
tap btnServers
expect garage.mode == 22 within 10
expect garage.switching_mode == false within 10
expect Servers/Window/List/Viewport/Content/Row:active == true within 20
wait 1
tap Servers/Window/List/Viewport/Content/Row
tap btnConnect
expect MarvekNetworkManager.inRoom == true within 30
)",
                           player.name, player.password, stored, inGarage);
    }

    std::string Shot(const std::string& name) const {
        return "shot " + (games_folder_ / (name + ".png")).string() + "\n";
    }

    GameProcess& StartGame(const std::string& name, const std::string& script) {
        const std::filesystem::path file = games_folder_ / (name + ".play");
        std::ofstream(file) << script;
        std::filesystem::remove(games_folder_ / (name + ".log"));
        std::filesystem::remove(games_folder_ / (name + ".log.out"));
        games_.push_back(std::make_unique<GameProcess>(games_folder_ / (name + ".log"), file,
                                                       GameProcess::Options{.service = service_->Url()}));
        return *games_.back();
    }

    /// The end of a log, where a failed line says what it found.
    static std::string LastLines(const std::string& log) {
        constexpr std::size_t kShown = 3000;
        return log.size() > kShown ? log.substr(log.size() - kShown) : log;
    }

    /// Whether `game` has printed `text` as a JSON string.
    static bool Printed(const GameProcess& game, const std::string& text) {
        return std::ranges::count(game.Printed(), fmt::format("\"{}\"", text)) > 0;
    }
    /// Until both have printed `text`, or one has ended.
    static bool UntilBothPrinted(GameProcess& a, GameProcess& b, const std::string& text) {
        return PollUntil([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); },
                         [&] { return (Printed(a, text) && Printed(b, text)) || !a.Running() || !b.Running(); },
                         std::chrono::duration<double>(kGameTime).count());
    }

    /// Both end, each with its script held.
    void ExpectBothHeld(GameProcess& a, GameProcess& b) {
        const int first = a.Wait(kGameTime), second = b.Wait(kGameTime);
        EXPECT_EQ(first, 0) << LastLines(a.Log());
        EXPECT_EQ(second, 0) << LastLines(b.Log());
        if (first != 0 || second != 0)
            ADD_FAILURE() << "room: " << ReadBoundedFile(room_->LogFile(), 1 << 16).value_or("");
    }

    TemporaryFolder folder_;
    std::filesystem::path games_folder_;
    std::unique_ptr<account::ServiceProcess> service_;
    account::ServiceSettings settings_;
    std::unique_ptr<account::HttpClient> client_;
    std::unique_ptr<RoomProcess> room_;
    std::vector<std::unique_ptr<GameProcess>> games_;
};

/// What a game printed as its `index`-th line, read as JSON.
Json PrintedJson(const GameProcess& game, std::size_t index) {
    const std::vector<std::string> printed = game.Printed();
    return index < printed.size() ? Json::Parse(printed[index], "printed") : Json();
}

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
