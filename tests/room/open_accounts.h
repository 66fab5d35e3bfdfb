#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "online/room/room.h"

namespace marvek {

/// An account service that vouches for every player at once and hears nothing else.
class OpenRoomAccounts final : public RoomAccounts {
public:
    void CheckPlayer(int, const std::string&, const std::string&, std::function<void(bool)> done) override {
        done(true);
    }
    void ReportPlayers(int) override {}
    void AddRoom(std::uint16_t) override {}
    void RemoveRoom() override {}
};

}  // namespace marvek
