#include <csignal>
#include <fstream>
#include <memory>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "game_calls.h"
#include "game_process.h"
#include "room_client.h"
#include "room_process.h"
#include "service_process.h"
#include "settings.h"

namespace marvek {
namespace {

/// The servers of ./play, started as its script starts them, for a player's folder: the script says "up", the
/// service's address and the room server's process, and stops them once the folder holds "stop".
class LocalServers {
public:
    LocalServers(const std::filesystem::path& folder, std::uint16_t servicePort, std::uint16_t roomPort)
        : folder_(folder) {
        std::filesystem::create_directories(folder);
        const std::string script = fmt::format(
            R"(set -euo pipefail
root={} local_build={} service_port={} room_port={}
source "$root/tools/local_servers.sh"
trap stop_local_servers EXIT
start_local_servers "$1"
echo "up $service_url ${{room_pid:-none}}"
while [[ ! -e $1/stop ]]; do sleep 0.05; done)",
            MARVEK_SOURCE_FOLDER, ProgramFolder().string(), servicePort, roomPort);
        int pipe[2];
        if (::pipe(pipe) != 0) throw std::runtime_error("cannot make a pipe");
        pid_ =
            account::SpawnProgram({"/bin/bash", "-c", script, "bash", folder.string()}, pipe[1], folder / "play.log");
        close(pipe[1]);
        said_ = Split(account::ReadOutputLine(pipe[0], std::chrono::seconds(20)), " ");
        close(pipe[0]);
    }
    ~LocalServers() { Stop(); }

    bool Up() const { return said_.size() == 3 && said_[0] == "up"; }
    std::string ServiceUrl() const { return Up() ? said_[1] : std::string(); }
    bool StartedARoom() const { return Up() && said_[2] != "none"; }
    /// Stops the room server that the script started, as a signal from outside would.
    void StopTheRoom() const {
        if (StartedARoom()) kill(std::stoi(said_[2]), SIGTERM);
    }

    /// The script's exit status.
    int Stop() {
        if (pid_ < 0) return status_;
        std::ofstream(folder_ / "stop").put('\n');
        status_ = account::WaitForExit(pid_, std::chrono::seconds(20));
        pid_ = -1;
        return status_;
    }

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    int status_ = -1;
    std::vector<std::string> said_;
};

TEST(LocalServersTest, PlayListsItsRoomBesideItsServiceAndASecondCopyUsesBoth) {
    TemporaryFolder folder;
    const std::uint16_t servicePort = FreePort(), roomPort = FreePort();
    LocalServers first(folder.Path() / "first", servicePort, roomPort);
    ASSERT_TRUE(first.Up()) << ReadBoundedFile(folder.Path() / "first/play.log", 1 << 16).value_or("");
    EXPECT_EQ(first.ServiceUrl(), fmt::format("http://127.0.0.1:{}", servicePort));
    EXPECT_TRUE(first.StartedARoom());

    const account::ServiceSettings settings =
        account::LoadSettings(ProgramFolder() / account::kSettingsFile, folder.Path() / "first/service");
    const account::HttpClient client("127.0.0.1", servicePort);
    const account::GameCalls calls(client, settings);
    const auto listed = [&] {
        return calls.Call("rooms.php", {{"hash", calls.Sign("starthash")}, {"starthash", "starthash"}}).body;
    };
    // The room on the airfield, the third of the online maps, open to ten.
    const std::string room = fmt::format("|||127.0.0.1|||{}|||Myachkovo|||0|||10|||2||||||", roomPort);
    EXPECT_TRUE(PollUntil([] {}, [&] { return Contains(listed(), room); })) << listed();

    // A second copy finds both and starts neither.
    {
        LocalServers second(folder.Path() / "second", servicePort, roomPort);
        ASSERT_TRUE(second.Up());
        EXPECT_EQ(second.ServiceUrl(), first.ServiceUrl());
        EXPECT_FALSE(second.StartedARoom());
        EXPECT_EQ(second.Stop(), 0);
    }
    EXPECT_TRUE(Contains(listed(), room)) << "the copy that quit leaves the first copy's servers";

    EXPECT_EQ(first.Stop(), 0);
    RoomClient late(0);
    late.Connect(roomPort);
    EXPECT_TRUE(PollUntil([&] { late.Poll(); }, [&] { return late.Lost(); })) << "the room server has stopped";
}

/// What a new player does to get an account: the garage's pages from the menu to the online page.
constexpr std::string_view kNewAccount = R"(store plain FirstControlSetup 1
start
expect garage.mode == 1 within 10
expect garage.switching_mode == false within 10
wait 1
tap btnOnline
expect garage.mode == 12 within 20
expect garage.switching_mode == false within 10
wait 1
tap btnCreate
expect garage.mode == 10 within 30
expect garage.switching_mode == false within 10
wait 1
tap btnServers
expect garage.mode == 22 within 10
expect garage.switching_mode == false within 10
wait 1
)";

TEST(LocalServersTest, ACopyHostsARoomByTapsThatASecondJoinsAndItsLeavingEndsTheRoom) {
    TemporaryFolder folder;
    const std::uint16_t servicePort = FreePort(), roomPort = FreePort(), hostPort = FreePort();
    LocalServers servers(folder.Path() / "first", servicePort, roomPort);
    ASSERT_TRUE(servers.Up());
    // The airfield's room of ./play would be the first row of the list; with it gone the list holds the new room
    // alone, which the second copy taps.
    servers.StopTheRoom();
    const std::filesystem::path games = GamesFolder(folder.Path() / "games");
    const auto start = [&](const std::string& name, const std::string& script) {
        std::ofstream(games / (name + ".play")) << script;
        std::filesystem::remove(games / (name + ".log"));
        std::filesystem::remove(games / (name + ".log.out"));
        return std::make_unique<GameProcess>(games / (name + ".log"), games / (name + ".play"),
                                             GameProcess::Options{.service = servers.ServiceUrl()});
    };
    const auto shot = [&](const std::string& name) { return fmt::format("shot {}\n", (games / name).string()); };
    const std::string ready = "store plain Step \"ready\"\nprint plain:Step\n";

    // The host plays in its own room, which its switch on the page of the new room asks.
    const auto host = start("host", std::string(kNewAccount) +
                                        fmt::format(R"(tap btnGoCreate
expect garage.mode == 23 within 10
expect garage.switching_mode == false within 10
wait 1
tap btn_myachkovo
tap ishost
expect protected:ishost == 1
tap inputIpAddress
type "127.0.0.1"
tap inputPort
key Backspace down
key Backspace up
key Backspace down
key Backspace up
key Backspace down
key Backspace up
key Backspace down
key Backspace up
type "{}"
tap btnCreateRoom
expect garage.mode == 39 within 30
expect MarvekNetworkManager.inRoom == true within 30
expect car_1:NetPlayer.isLocalPlayer == true within 30
)",
                                                    hostPort) +
                                        ready + R"(expect car_2:active == true within 90
expect car_2:NetPlayer.values.nick == "M_User1" within 10
)" + shot("host-meets.png") + R"(tap btnExitRoom
expect MarvekNetworkManager.inRoom == false within 20
expect garage.mode == 1 within 20
)" + shot("host-left.png"));
    // The second account comes after the host's, so that the names and ids are known.
    ASSERT_TRUE(PollUntil([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); },
                          [&] { return !host->Printed().empty() || !host->Running(); }, 120))
        << host->Log();
    const auto guest = start("guest", std::string(kNewAccount) +
                                          R"(expect Servers/Window/List/Viewport/Content/Row:active == true within 20
wait 1
tap Servers/Window/List/Viewport/Content/Row
tap btnConnect
expect MarvekNetworkManager.inRoom == true within 30
expect car_1:active == true within 30
expect car_1:NetPlayer.values.nick == "M_User0" within 10
expect car_2:NetPlayer.isLocalPlayer == true within 30
)" + shot("guest-meets.png") + R"(expect garage.mode == 33 within 60
expect garage.ModalMessage_text_en == "The server is stopped."
expect MarvekNetworkManager.inRoom == false
)" + shot("guest-stopped.png"));
    EXPECT_EQ(host->Wait(std::chrono::minutes(4)), 0)
        << host->Log().substr(host->Log().size() - std::min<std::size_t>(host->Log().size(), 3000));
    EXPECT_EQ(guest->Wait(std::chrono::minutes(4)), 0)
        << guest->Log().substr(guest->Log().size() - std::min<std::size_t>(guest->Log().size(), 3000));
    EXPECT_EQ(servers.Stop(), 0);
}

}  // namespace
}  // namespace marvek
