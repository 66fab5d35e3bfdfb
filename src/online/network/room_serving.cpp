/*
 * Ties a room served by this game to the game's data files and to the account service. The factory
 * at the end bundles a loader of map facts, the set of cars and a maker of accounts, and hands
 * them to the served room. The account requests run as routines on the web client's component, and
 * one of them keeps reporting the player count while the room is listed.
 */
#include "online/network/room_serving.h"

#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/scene/scene.h"
#include "online/room/served_room.h"
#include "shell/utilities/u5.h"
#include "webservice/service/qor_server.h"
#include "webservice/service/signing.h"

namespace marvek {
namespace {

// 16 << 20 is 16 * 1048576 = 16777216 bytes, or 16 MiB.
constexpr std::size_t kMostDataBytes = 16 << 20;

std::optional<std::string> ReadData(const std::string& file) {
    const std::optional<std::string> text = ReadBoundedFile(Resources::Get().Folder() / file, kMostDataBytes);
    if (!text) LogWarning("the game's data has no {}", file);
    return text;
}

std::optional<RoomFacts> FactsOf(const std::string& map) {
    const std::string file = fmt::format("Rooms/{}.json", map);
    // Nothing is read for a name that is not one of the online maps.
    if (!OnlineMapIndex(map)) return std::nullopt;
    const std::optional<std::string> text = ReadData(file);
    if (!text) return std::nullopt;
    try {
        return RoomFacts::Parse(*text, file);
    } catch (const DataError& error) {
        LogWarning("{}", error.what());
        return std::nullopt;
    }
}

std::set<std::string, std::less<>> Cars() {
    constexpr std::string_view kFile = "Garage/Cars.cars.json";
    const std::optional<std::string> text = ReadData(std::string(kFile));
    // An empty set is not harmless: a Room that is given one finds no car in it and refuses each
    // player who asks to join.
    if (!text) return {};
    try {
        return ParseRoomCars(*text, kFile);
    } catch (const DataError& error) {
        LogWarning("{}", error.what());
        return {};
    }
}

}  // namespace

GameRoomAccounts::GameRoomAccounts(Component& runner, RoomHosting::Room room)
    : runner_(runner), room_(std::move(room)) {}

GameRoomAccounts::~GameRoomAccounts() {
    // The routines work on this object's members, so they have to end before it does.
    for (Routine& routine : routines_) routine.Stop();
}

void GameRoomAccounts::Run(Task task) {
    // Finished routines are swept out at each new start, so the list does not grow with the number
    // of checks.
    std::erase_if(routines_, [](const Routine& routine) { return !routine.Running(); });
    if (runner_) routines_.push_back(runner_->StartRoutine(std::move(task)));
}

void GameRoomAccounts::CheckPlayer(int id, const std::string& nick, const std::string& password,
                                   std::function<void(bool accepted)> done) {
    // Only the passhash travels, as the game sends it, and the password goes no further.
    Run(Check(id, nick, ServiceSigning::PassHash(password), std::move(done)));
}

// The texts are taken by value because the coroutine outlives the call: references would dangle
// after the co_await.
Task GameRoomAccounts::Check(int id, std::string nick, std::string passhash, std::function<void(bool)> done) {
    const HttpCall call = QorServer::Post(
        "/marvek/checkplayer.php?",
        {{"username", nick}, {"passhash", passhash}, {"id", std::to_string(id)}, {"hash", ServiceSigning::Sign(nick)}});
    co_await call.Finished();
    const HttpOutcome& outcome = call.Outcome();
    if (outcome.failed) LogWarning("room {}: cannot check player {}: {}", room_.name, id, outcome.error);
    // Only the exact body "1" accepts the player; a failed request counts as a refusal.
    done(!outcome.failed && outcome.body == "1");
}

void GameRoomAccounts::ReportPlayers(int players) {
    players_ = players;
    changed_ = true;
}

void GameRoomAccounts::AddRoom(std::uint16_t port) {
    // A second call while the room is listed would start a second reporting loop beside the first.
    if (listed_) return;
    room_.port = port;
    listed_ = true;
    changed_ = true;
    Run(Reporting());
}

void GameRoomAccounts::RemoveRoom() {
    // The loop sees the flag at its next turn and ends without a last report.
    listed_ = false;
}

Task GameRoomAccounts::Reporting() {
    float waited = 0;
    while (listed_) {
        if (changed_ || waited >= kReportInterval) {
            // Cleared before the request goes out, so a count that changes while the answer is
            // awaited is reported right after it.
            changed_ = false;
            waited = 0;
            const HttpCall call =
                QorServer::Post("/marvek/roomreport.php?", {{"address", room_.address},
                                                            {"port", std::to_string(room_.port)},
                                                            {"room_name", room_.name},
                                                            {"players", std::to_string(players_)},
                                                            {"hash", ServiceSigning::Sign(room_.name)}});
            co_await call.Finished();
            if (!call.Outcome().failed && call.Outcome().body == "0") {
                LogInfo("room {}: the account service no longer lists it", room_.name);
            }
            continue;
        }
        const float before = Time::Now();
        co_await NextFrame();
        // The wait is summed frame by frame, so a change in the count cuts it short at the next
        // frame.
        waited += Time::Now() - before;
    }
}

std::unique_ptr<RoomHosting> MakeGameRoomHosting() {
    RoomServing serving{
        .facts = FactsOf,
        .cars = Cars(),
        .accounts = [](const RoomHosting::Room& room) -> std::unique_ptr<RoomAccounts> {
            // The web client outlives the scenes, and so do the room's requests.
            const auto service = Find<QorServer>("WebService");
            if (!service) return nullptr;
            return std::make_unique<GameRoomAccounts>(*service, room);
        },
        .version = U5C::Version(),
    };
    return std::make_unique<ServedRoom>(std::move(serving));
}

}  // namespace marvek
