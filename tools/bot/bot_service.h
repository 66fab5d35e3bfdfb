#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/http/http.h"
#include "online/messages/game_data.h"

namespace marvek::bot {

struct BotAccount {
    int id = 0;
    std::string name;
    std::string password;
};

/// The account service as the game speaks to it, from a program without frames: each call waits for its answers.
class BotService {
public:
    explicit BotService(ServiceLink link) : link_(std::move(link)) {}

    /// `count` new accounts, made as the game makes one for a player who has none; fewer when the service refuses.
    std::vector<BotAccount> MakeAccounts(int count, double seconds = 30);

    /// The map's number of the listed room on `port` (of `address`, when that is listed), once the list has it.
    std::optional<int> RoomMap(const std::string& address, int port, double seconds = 10);

private:
    /// Runs the posted answers until every call is done or the time is out.
    static void Wait(std::span<const HttpCall> calls, double seconds);

    ServiceLink link_;
    Http http_;
};

}  // namespace marvek::bot
