#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/net/peer.h"

namespace marvek {

class NetClient;
struct NetLocalLink;

/// A network thread: a server's own, or one that several servers of a process share, as a room server's rooms do,
/// so that however many they are, one thread is woken for what they send. It runs until the last server that has it
/// is gone.
class NetThread {
public:
    NetThread();
    ~NetThread();
    NetThread(const NetThread&) = delete;
    NetThread& operator=(const NetThread&) = delete;

    /// How long its servers took to pass messages on: from a message's coming off the network to the write of what
    /// its handler sent, for each connection that it went to.
    struct RelayDelays {
        std::uint64_t count = 0;
        double p50 = 0, p99 = 0, max = 0;  ///< ms
    };
    /// Since the last call.
    RelayDelays TakeRelayDelays();

    struct Core;
    Core& Inside() { return *core_; }

private:
    std::unique_ptr<Core> core_;
};

/// The room layer's server: it listens on one address and port, accepts clients of its version and carries messages
/// to and from each. Sockets live on a thread of its own; what arrives waits for `Poll`.
class NetServer final : public NetPeer {
public:
    explicit NetServer(NetSettings settings = {});
    ~NetServer();

    /// Listens on ADDRESS:PORT, port 0 letting the system choose; false, with a line in the log, when it cannot. Its
    /// sockets live on `thread`, else on a thread of its own.
    bool Start(const std::string& address, std::uint16_t port, std::shared_ptr<NetThread> thread = nullptr);
    /// Writes what is queued, for a short while at most, and closes every connection; the owner hears no more.
    void Stop();
    bool Running() const { return core_ != nullptr; }
    /// The port it listens on, once started.
    std::uint16_t Port() const { return port_; }

    /// Runs the connection events and messages that have arrived, in order; false when none had.
    bool Poll();

    /// To a connection that is up as the owner has heard, else nothing.
    void Send(NetConnectionId connection, std::uint16_t id, std::string_view payload);
    /// To each of `connections` that is up, in one frame that they share: a relay costs one encoding, whoever hears
    /// it.
    void Send(std::span<const NetConnectionId> connections, std::uint16_t id, std::string_view payload);
    void SendToAll(std::uint16_t id, std::string_view payload);
    /// Closes a connection; its loss is heard in a later poll, as any other's.
    void Disconnect(NetConnectionId connection);

    /// As the owner has heard: up and not yet lost, in the order they came.
    std::vector<NetConnectionId> Connections() const;
    bool IsConnected(NetConnectionId connection) const { return peers_.contains(connection); }
    /// The client has said that it is ready.
    bool IsReady(NetConnectionId connection) const;
    /// The connection is a client of this process, as on a host.
    bool IsLocal(NetConnectionId connection) const;

    const NetSettings& Settings() const { return settings_; }

    struct Core;

private:
    friend class NetClient;

    struct Peer {
        bool ready = false;
        std::shared_ptr<NetLocalLink> local;
    };

    void Track(const NetEvent& event) override;
    /// Hands a frame for some connections, or their closing, to the network thread, after what went before.
    void Post(std::vector<NetConnectionId> to, std::shared_ptr<const std::string> frame);
    /// A client in this process, for a host.
    std::shared_ptr<NetLocalLink> AttachLocal(const std::shared_ptr<NetInbox>& clientInbox, std::int32_t version,
                                              std::string& refusal);

    NetSettings settings_;
    std::unique_ptr<Core> core_;
    std::shared_ptr<NetInbox> inbox_;
    std::uint16_t port_ = 0;
    std::atomic<NetConnectionId> nextConnection_ = 1;
    std::map<NetConnectionId, Peer> peers_;
    std::map<NetConnectionId, std::shared_ptr<NetLocalLink>> locals_;  ///< attached, heard of or not
};

/// A client and the server in one process: a pair of queues between them, with the events and their order of a
/// socket.
struct NetLocalLink {
    NetConnectionId connection = 0;
    std::shared_ptr<NetInbox> server;
    std::shared_ptr<NetInbox> client;
    bool open = true;
};

/// Why a server refuses a client's version.
std::string VersionRefusal(std::int32_t client, std::int32_t server);

}  // namespace marvek
