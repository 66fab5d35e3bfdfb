#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/body_motion.h"
#include "engine/net/client.h"
#include "engine/net/objects.h"

namespace marvek {

class NetObjectServer;

/// What a spawn asks of the game.
struct NetSpawnRequest {
    NetObjectId object = 0;
    std::string templateName;
    bool owned = false;
    std::size_t components = 0;  ///< how many behaviours it needs
};

/// The game's scene object of a spawn: one behaviour for each component, in the template's order, and its body
/// when it has one. They live until `Despawn`.
struct NetSpawned {
    std::vector<NetBehaviour*> behaviours;
    NetBody* body = nullptr;
};

/// The game's side of a client's objects.
class NetObjectRole {
public:
    virtual ~NetObjectRole() = default;
    /// Makes the scene object of a template, or refuses one that it does not know, with none.
    virtual std::optional<NetSpawned> Spawn(const NetSpawnRequest& request) = 0;
    /// Destroys what `Spawn` made.
    virtual void Despawn(NetObjectId object) = 0;
};

/// The client's side of networked objects: it spawns what the server spawns through the game's role, stores the
/// values and runs their hooks, delivers client calls, sends the owned objects' changes, poses and commands and
/// shows the other bodies' motion. Everything happens in the client's poll or in `Update`, on the owner's thread.
/// A message that does not read is dropped with a line in the log.
class NetObjectClient {
public:
    NetObjectClient(NetClient& client, NetObjectRole& role);
    ~NetObjectClient();
    NetObjectClient(const NetObjectClient&) = delete;
    NetObjectClient& operator=(const NetObjectClient&) = delete;

    /// This client is a host's own, beside `server`: its commands run there at once, without a message; the hooks of
    /// its first spawn of an object run for every value; and its setters run their hooks.
    void AttachHost(NetObjectServer& server) { host_ = &server; }
    /// Before the host's server goes.
    void DetachHost() { host_ = nullptr; }

    /// Every `net_object::kSendInterval`, sends the owned objects' changed values and body poses: once the client
    /// knows the server's clock, in the first update of each of its intervals, so that the players of a room whose
    /// frames keep step reach the server together and the room passes their news on in one write to each; every call,
    /// shows
    /// the other bodies as they are at `now`, this client's clock, s, which keeps the steady clock's pace: a pose
    /// heard since the last update counts from when it came off the network. Once the client is no longer active,
    /// it destroys every spawned object.
    void Update(double now);

    /// Stops the client and destroys every spawned object.
    void Stop();

    /// Sends a command of an owned or any other object's component; on a host, runs it at once. A command of an
    /// object that this client does not have goes nowhere.
    /// Off a host, it leaves with this client's next news, ahead of them, so that it costs the room no write of its
    /// own to each player.
    void Command(NetObjectId object, std::uint32_t component, std::uint16_t call, std::string_view arguments);

    /// Runs `action` for each usable pose of another's body as it arrives, in the client's poll, before it is shown.
    void OnPoseHeard(std::function<void(NetObjectId object, const NetBodyPose& pose)> action) {
        poseHeard_ = std::move(action);
    }

    /// An object that the game has destroyed itself, which is no longer to be despawned.
    void Forget(NetObjectId object) { objects_.erase(object); }

    bool Has(NetObjectId object) const { return objects_.contains(object); }
    bool Owns(NetObjectId object) const;
    std::vector<NetObjectId> Objects() const;
    /// A first batch is being received and its objects are not yet set up.
    bool InFirstBatch() const { return inBatch_; }

private:
    struct Object {
        std::vector<NetBehaviour*> behaviours;
        NetBody* body = nullptr;
        bool owned = false;
        NetBodyMotion motion;
        /// Since the last update, with the moment each came off the network.
        std::vector<std::pair<NetBodyPose, std::chrono::steady_clock::time_point>> heard;
    };

    void ReceiveSpawn(std::string_view payload);
    void SetUp(const NetSpawnMessage& spawn, bool firstBatch);
    void ReceiveDestroy(std::string_view payload);
    void ReceiveState(std::string_view payload);
    void ReceiveCall(std::string_view payload);
    void ReceivePose(std::string_view payload);
    void ReceiveCommand(std::string_view payload);
    void EndBatch();
    void DespawnAll();
    void Send(NetObjectId id, Object& object);
    /// Whether the owned objects' news are due at `now`.
    bool SendDue(double now);
    bool OnHost() const { return host_ != nullptr; }

    NetClient& client_;
    NetObjectRole& role_;
    NetObjectServer* host_ = nullptr;
    std::map<NetObjectId, Object> objects_;
    bool inBatch_ = false;
    std::vector<NetSpawnMessage> batch_;
    double now_ = 0;  ///< of the last update
    std::optional<double> sent_;
    /// Commands for the server that wait for the next send.
    std::vector<std::string> commands_;
    /// When the next interval of the server's clock starts, on this client's clock, once it knows the server's.
    std::optional<double> nextSend_;
    std::function<void(NetObjectId, const NetBodyPose&)> poseHeard_;
};

}  // namespace marvek
