#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "online/messages/room_hosting.h"
#include "online/room/room.h"

namespace marvek {

/// What a game gives a room that it serves: its maps' facts, the cars that players may bring, and its own way to the
/// account service.
struct RoomServing {
    /// The facts of a map; nothing, with a line in the log, when it has none.
    std::function<std::optional<RoomFacts>(const std::string& map)> facts;
    std::set<std::string, std::less<>> cars;
    std::function<std::unique_ptr<RoomAccounts>(const RoomHosting::Room& room)> accounts;
    std::int32_t version = 0;  ///< of the game, times 100
};

/// One room served by a game, on a port of its own: as a server alone, or as a host whose own player joins it
/// through `Server()` without a socket. It runs on the thread that polls it, on a clock of its own.
class ServedRoom final : public RoomHosting {
public:
    explicit ServedRoom(RoomServing serving);
    ~ServedRoom() override;

    bool Start(const RoomHosting::Room& room) override;
    void Stop() override;
    void Poll() override;
    NetServer& Server() override;
    void OnPlayers(Joined joined, Left left) override;
    NetObjectServer* Objects() override;

    /// While it serves.
    marvek::Room* Served() { return room_.get(); }

private:
    double Now() const;

    RoomServing serving_;
    std::unique_ptr<RoomAccounts> accounts_;
    std::unique_ptr<marvek::Room> room_;
    NetServer idle_;  ///< what `Server()` gives before a start
    Joined joined_;
    Left left_;
    std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
};

}  // namespace marvek
