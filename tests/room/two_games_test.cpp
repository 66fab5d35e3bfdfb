#include <cstdlib>
#include <fstream>
#include <memory>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "game_calls.h"
#include "game_process.h"
#include "http_client.h"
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
        // MARVEK_TEST_SHOTS keeps the games' pictures for a look; else they go with the test's folder.
        const char* shots = std::getenv("MARVEK_TEST_SHOTS");
        shots_ = shots && *shots ? std::filesystem::path(shots) : folder_.Path() / "shots";
        std::filesystem::create_directories(shots_);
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

    /// The lines that log `player` in through the garage's pages and take it into the listed room. A page's window
    /// slides a moment on after the garage has switched to it, so each tap waits for that beside the page.
    std::string JoinRoom(const Player& player) const {
        return fmt::format(R"(store plain FirstControlSetup 1
store protected username "{}"
store protected password "{}"
start
expect garage.mode == 1 within 10
expect garage.switching_mode == false within 10
wait 1
tap btnOnline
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
                           player.name, player.password);
    }

    std::string Shot(const std::string& name) const { return "shot " + (shots_ / (name + ".png")).string() + "\n"; }

    GameProcess& StartGame(const std::string& name, const std::string& script) {
        const std::filesystem::path file = folder_.Path() / (name + ".play");
        std::ofstream(file) << script;
        games_.push_back(std::make_unique<GameProcess>(folder_.Path() / (name + ".log"), file,
                                                       GameProcess::Options{.service = service_->Url()}));
        return *games_.back();
    }

    /// Both end, each with its script held.
    void ExpectBothHeld(GameProcess& a, GameProcess& b) {
        const int first = a.Wait(kGameTime), second = b.Wait(kGameTime);
        EXPECT_EQ(first, 0) << a.Log();
        EXPECT_EQ(second, 0) << b.Log();
        if (first != 0 || second != 0)
            ADD_FAILURE() << "room: " << ReadBoundedFile(room_->LogFile(), 1 << 16).value_or("");
    }

    TemporaryFolder folder_;
    std::filesystem::path shots_;
    std::unique_ptr<account::ServiceProcess> service_;
    account::ServiceSettings settings_;
    std::unique_ptr<account::HttpClient> client_;
    std::unique_ptr<RoomProcess> room_;
    std::vector<std::unique_ptr<GameProcess>> games_;
};

TEST_F(TwoGamesTest, EachSeesTheOthersCarWithItsNameTag) {
    const Player vasya = MakePlayer("Vasya"), petya = MakePlayer("Petya");
    StartRoom();
    const auto sees = [&](const Player& own, const Player& other) {
        return JoinRoom(own) +
               fmt::format(R"(expect car_{0}:active == true within 30
expect car_{0}:NetPlayer.isLocalPlayer == false
expect car_{0}:NetPlayer.netshadow == true
expect avatar3d_{0}:active == true within 10
)",
                           other.id, own.id) +
               Shot(own.name + "-meets") + "wait 3\n";
    };
    GameProcess& a = StartGame("vasya", sees(vasya, petya));
    GameProcess& b = StartGame("petya", sees(petya, vasya));
    ExpectBothHeld(a, b);
}

}  // namespace
}  // namespace marvek
