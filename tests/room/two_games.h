#pragma once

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

inline constexpr auto kGameTime = std::chrono::minutes(4);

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
        games_folder_ = GamesFolder(folder_.Path() / "games");
    }

    account::GameCalls Calls() const { return {*client_, settings_}; }

    Player MakePlayer(const std::string& name) {
        const std::string password = name + "-secret";
        EXPECT_EQ(Calls().AddUser(name, password).body, "1");
        const std::string user = Calls().GetUser(name, password).body;
        return {.id = std::stoi(user.substr(0, user.find('|'))), .name = name, .password = password};
    }

    void StartRoom(std::vector<std::string> extra = {}, const std::string& map = "myachkovo") {
        std::vector<std::string> arguments{"--service", service_->Url(), "--listen",  "127.0.0.1:0", "--map",
                                           map,         "--name",        "Myachkovo", "--max",       "4"};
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
    /// Until `game` has printed `text`, or has ended.
    static bool UntilPrinted(GameProcess& game, const std::string& text) {
        return PollUntil([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); },
                         [&] { return Printed(game, text) || !game.Running(); },
                         std::chrono::duration<double>(kGameTime).count());
    }
    /// Until both have printed `text`, or one has ended.
    static bool UntilBothPrinted(GameProcess& a, GameProcess& b, const std::string& text) {
        return PollUntil([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); },
                         [&] { return (Printed(a, text) && Printed(b, text)) || !a.Running() || !b.Running(); },
                         std::chrono::duration<double>(kGameTime).count());
    }

    /// The lines that say `line` in the room's chat, once the chat's button has filled up again from the last one.
    static std::string Says(const std::string& line) {
        return fmt::format("expect imChatFront:UiImage.fillAmount == 1 within 20\ntap imChat\ntype \"{}\\n\"\n", line);
    }
    /// The line that waits for `from` to have said `line`.
    static std::string Hears(const Player& from, const std::string& line) {
        return fmt::format("expect Control.chatLines contains \"{}:{}\" within 60\n", from.name, line);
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
inline Json PrintedJson(const GameProcess& game, std::size_t index) {
    const std::vector<std::string> printed = game.Printed();
    return index < printed.size() ? Json::Parse(printed[index], "printed") : Json();
}

}  // namespace marvek
