#include <csignal>
#include <fstream>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/net/server.h"
#include "game_calls.h"
#include "room_client.h"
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

/// A port that the system has just given out, and so is free.
std::uint16_t FreePort() {
    NetServer probe;
    if (!probe.Start("127.0.0.1", 0)) throw std::runtime_error("no free port");
    return probe.Port();
}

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

}  // namespace
}  // namespace marvek
