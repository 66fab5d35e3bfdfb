#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/objects.h"
#include "engine/net/server.h"

namespace marvek {

/// A command as it reached the server, for its handler to decide on.
struct NetCommand {
    NetConnectionId from = 0;
    NetObjectId object = 0;
    std::uint32_t component = 0;
    std::uint16_t call = 0;
    std::string_view arguments;
    bool fromOwner = false;  ///< the sender owns the object
};

/// The server's side of networked objects. It spawns objects for a connection on every ready client, keeps each
/// object's latest values (in behaviours that the owner of this server keeps) and pose, sends a client that becomes
/// ready the objects already there as its first batch, takes an object's values and pose only from its owner and
/// passes them to the others, hands commands to a handler and sends client calls. A client whose envelope does not
/// read is dropped. It takes the server's ready event; the server's owner tells it of lost connections (`Lost`).
class NetObjectServer {
public:
    explicit NetObjectServer(NetServer& server);
    ~NetObjectServer();
    NetObjectServer(const NetObjectServer&) = delete;
    NetObjectServer& operator=(const NetObjectServer&) = delete;

    /// Spawns a template owned by `owner` with the server's copy of each component, which must live until the object
    /// is destroyed.
    NetObjectId Spawn(NetConnectionId owner, std::string templateName, std::vector<NetBehaviour*> components,
                      std::optional<NetBodyPose> pose = std::nullopt);
    void Destroy(NetObjectId object);
    /// Destroys what a connection owned and forgets it: for the owner of this server to call when it is lost.
    void Lost(NetConnectionId connection);

    /// The values that the server's copies have set since the last time, to every client that has their object.
    void SendChanges();

    using CommandHandler = std::function<void(const NetCommand& command)>;
    /// Replaces the handler. It may throw `NetReadError` on arguments that do not read, which drops the sender.
    void OnCommand(CommandHandler handler) { handler_ = std::move(handler); }

    /// Asked before an owner's values or pose go on to the other clients: false keeps them back, and the check may
    /// drop the sender. Without one, everything goes.
    void OnPassOn(std::function<bool(NetConnectionId from)> check) { passOn_ = std::move(check); }

    /// To every client that has the object, its owner too.
    void CallClients(NetObjectId object, std::uint32_t component, std::uint16_t call, std::string_view arguments);

    /// A command of the host's own client, which runs at once as if it came from that client's connection.
    void RunLocalCommand(NetObjectId object, std::uint32_t component, std::uint16_t call, std::string_view arguments);

    bool Has(NetObjectId object) const { return objects_.contains(object); }
    std::vector<NetObjectId> Objects() const;
    /// 0 for an unknown object.
    NetConnectionId Owner(NetObjectId object) const;
    std::optional<NetBodyPose> Pose(NetObjectId object) const;
    /// The client has heard of the object.
    bool SentTo(NetConnectionId connection, NetObjectId object) const;

private:
    struct Object {
        NetConnectionId owner = 0;
        std::string templateName;
        std::vector<NetBehaviour*> components;
        std::optional<NetBodyPose> pose;
        std::set<NetConnectionId> clients;  ///< that have it
    };

    void Ready(NetConnectionId connection);
    void SendSpawn(NetConnectionId connection, NetObjectId id, Object& object);
    void ReceiveState(NetConnectionId from, std::string_view payload);
    void ReceiveCommand(NetConnectionId from, std::string_view payload);
    void ReceivePose(NetConnectionId from, std::string_view payload);
    void RunCommand(const NetCommand& command);
    /// The clients that have the object, but `except`; valid until the next call.
    std::span<const NetConnectionId> Recipients(const Object& object, NetConnectionId except = 0);
    void Drop(NetConnectionId connection, std::string_view why);
    /// Runs a receiver, dropping the sender on bytes that do not read.
    void Guard(NetConnectionId from, std::string_view what, const std::function<void()>& receive);

    NetServer& server_;
    CommandHandler handler_;
    std::function<bool(NetConnectionId)> passOn_;
    std::map<NetObjectId, Object> objects_;  ///< in the order they were spawned
    std::set<NetConnectionId> joined_;       ///< have had their first batch
    NetObjectId next_ = 1;
    std::vector<NetConnectionId> recipients_;
    WarningOnce warnings_;
};

}  // namespace marvek
