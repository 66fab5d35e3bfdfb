#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/object_server.h"
#include "online/messages/net_player.h"

namespace marvek {

/// A value of a player's car, as the car's values name it.
using RoomCarValue = std::variant<int, NetText>;

/// The car's values as a player's starting values name them; a name that the car has no value of is left out, and
/// a missing text reads as an empty one.
NetPlayerValues CarValuesByName(const std::vector<std::pair<std::string, RoomCarValue>>& values);

/// The players' cars on the room's side: each is an object of the room layer with the car's values and a body,
/// owned by its player's connection. The room keeps what the owner sends of its values and poses and passes it on,
/// and relays the car's commands as the client calls of the same names.
class RoomCars {
public:
    /// `mayRelay` counts a call that is to go to everyone against its sender's budget, and `maySync` an owner's
    /// values or pose against another: false when it may not go.
    RoomCars(NetServer& server, std::function<bool(NetConnectionId)> mayRelay,
             std::function<bool(NetConnectionId)> maySync);

    /// Spawns player `id`'s car of `templateName` on every ready client, owned by `connection`, at `position`.
    NetObjectId Add(NetConnectionId connection, int id, const std::string& templateName, NetPlayerValues values,
                    Vec3 position);
    /// Destroys on every client the car of a connection that has ended.
    void Lost(NetConnectionId connection);
    /// Destroys every car.
    void Clear();

    /// The values that the room has set itself since the last time, to every client that has the car.
    void SendChanges() { objects_.SendChanges(); }

    /// Where each player's car has gone by a pose of its owner's that has come since the last time.
    std::vector<std::pair<int, Vec3>> Moved();
    /// The car's values as the room holds them; none for a player without a car.
    const NetPlayerValues* Values(int id) const;

    NetObjectServer& Objects() { return objects_; }

private:
    /// The room's copy of a car's values: its player's `id` and `nick` stay as the account service vouched for
    /// them, whatever the owner sends.
    class Car final : public NetSyncBehaviour<NetPlayerFields> {
    public:
        using NetSyncBehaviour::NetSyncBehaviour;
        std::uint64_t ReadState(NetReader& reader, NetValueReading reading) override;
        std::string CallName(std::uint16_t call) const override { return NetPlayerCallName(call); }

        NetConnectionId connection = 0;
        NetObjectId object = 0;
        std::optional<NetBodyPose> moved;  ///< the pose that `Moved` told last
        WarningOnce* warnings = nullptr;
    };

    void Command(const NetCommand& command);
    /// The account of the player on a connection; 0 for none.
    int AccountOf(NetConnectionId connection) const;
    /// A command's client call to every client that has the car, within its sender's budget.
    template <class Rpc>
    void Relay(const NetCommand& command, const Rpc& call);

    NetObjectServer objects_;
    std::function<bool(NetConnectionId)> mayRelay_;
    std::map<int, std::unique_ptr<Car>> cars_;  ///< by player
    WarningOnce warnings_;
};

}  // namespace marvek
