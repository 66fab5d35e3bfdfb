#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/server.h"

namespace marvek {

class NetObjectServer;

/// A room served by this game, as host with its own player or as a server alone. The room's server side provides it.
class RoomHosting {
public:
    struct Room {
        std::string map;
        std::string name;
        std::string address;
        std::uint16_t port = 0;
        int maxPlayers = 0;
        std::string password;
        bool host = false;  ///< with a player of this game
        int gameStyle = 0;  ///< 0 to 3, as the room was made
    };

    virtual ~RoomHosting() = default;

    /// False, with a line in the log, when the room cannot be served.
    virtual bool Start(const Room& room) = 0;
    virtual void Stop() = 0;
    /// On the main thread, every frame.
    virtual void Poll() = 0;
    /// To which a host's own player connects without a socket.
    virtual NetServer& Server() = 0;

    /// A player that the room has taken in, and one that has left it, for the game that serves it.
    using Joined = std::function<void(int id, NetConnectionId connection, const std::string& nick)>;
    using Left = std::function<void(int id, NetConnectionId connection)>;
    virtual void OnPlayers(Joined joined, Left left) = 0;
    /// The room's objects, on whose server copies a host's own player's commands run at once; none when it keeps none.
    virtual NetObjectServer* Objects() { return nullptr; }
};

using RoomHostingMaker = std::function<std::unique_ptr<RoomHosting>()>;

/// Empty until the room's server side has put itself here.
inline RoomHostingMaker& RoomHostingFactory() {
    static RoomHostingMaker maker;
    return maker;
}

}  // namespace marvek
