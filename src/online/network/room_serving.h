#pragma once

#include <memory>
#include <vector>

#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "online/messages/room_hosting.h"
#include "online/room/room.h"

namespace marvek {

/// The account service for a room that this game serves, through the game's own client of it: it checks each
/// player's account and reports the count at once, on every change and every 10 s. The garage lists the room and
/// takes it off the list itself, so nothing here announces it.
class GameRoomAccounts final : public RoomAccounts {
public:
    static constexpr float kReportInterval = 10;  ///< s

    /// Its requests run as routines of `runner`, and end with it or with this.
    GameRoomAccounts(Component& runner, RoomHosting::Room room);
    ~GameRoomAccounts() override;

    void CheckPlayer(int id, const std::string& nick, const std::string& password,
                     std::function<void(bool accepted)> done) override;
    void ReportPlayers(int players) override;
    void AddRoom(std::uint16_t port) override;
    void RemoveRoom() override;

private:
    Task Check(int id, std::string nick, std::string passhash, std::function<void(bool)> done);
    Task Reporting();
    void Run(Task task);

    Ref<Component> runner_;
    RoomHosting::Room room_;
    bool listed_ = false;
    int players_ = 0;
    bool changed_ = false;
    std::vector<Routine> routines_;
};

/// A room served by this game on one of its online maps, with the facts and the cars of the game's data.
std::unique_ptr<RoomHosting> MakeGameRoomHosting();

}  // namespace marvek
