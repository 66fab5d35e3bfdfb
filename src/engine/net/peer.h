#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

/// What the room layer's client and server share: settings, the queue from the network thread and the delivery of
/// what it holds on the owner's thread, by `Poll`. Nothing calls back on the network thread.
namespace marvek {

/// A server numbers its connections from 1 and never gives a number twice; a client's one connection, to the
/// server, is 0.
using NetConnectionId = std::uint32_t;
inline constexpr NetConnectionId kNetServerConnection = 0;

/// Ids 1 to 15 are the layer's own, for the handshake and keep-alive; every other id is the owner's.
inline constexpr std::uint16_t kNetLastControlId = 15;
/// The payload of the client's clock, which times the round trip; the server's echo adds its own clock.
inline constexpr std::size_t kNetClockBytes = 8;

/// A clock of the layer's: nanoseconds of the steady clock, as a clock message carries it.
std::uint64_t NetClockNow();
std::string EncodeNetClock(std::uint64_t nanoseconds);
std::uint64_t DecodeNetClock(std::string_view bytes);

struct NetSettings {
    /// The game's version: a server accepts only a client of the same.
    std::int32_t version = 0;
    /// From the connect call to the server's acceptance.
    std::chrono::milliseconds connectTime{10'000};
    /// Each side sends a keep-alive this often...
    std::chrono::milliseconds keepAlive{1'000};
    /// ...and drops a connection on which it has heard nothing for this long.
    std::chrono::milliseconds silenceTime{10'000};
    /// What one connection may hold waiting to be written, or received and not yet polled; a peer that does not
    /// read, or sends faster than the owner polls, is dropped beyond it.
    std::size_t maxPendingBytes = 4 << 20;
};

/// What the network thread hands to the owner.
struct NetEvent {
    enum class Kind { Up, Lost, Ready, Message };

    Kind kind = Kind::Message;
    NetConnectionId connection = kNetServerConnection;
    std::uint16_t id = 0;
    std::string text;  ///< a message's payload, or why the connection was lost
    /// Of a message from a socket: its connection's count of received bytes that wait to be polled.
    std::shared_ptr<std::atomic<std::size_t>> pending;
    /// When it came into the inbox.
    std::chrono::steady_clock::time_point arrived;
};

/// Safe from any thread. Each event is stamped with the moment it comes.
class NetInbox {
public:
    void Push(NetEvent event);
    std::vector<NetEvent> Take();

private:
    std::mutex mutex_;
    std::vector<NetEvent> events_;
};

/// Handlers by message id and the connection events, run on the owner's thread.
class NetPeer {
public:
    using Handler = std::function<void(NetConnectionId from, std::string_view payload)>;

    /// Registering an id again replaces its handler. A message with no handler is ignored, and logged once.
    void On(std::uint16_t id, Handler handler);
    void Off(std::uint16_t id);

    /// A connection is up: on a client, the server has accepted it; on a server, a client has been accepted.
    void OnConnected(std::function<void(NetConnectionId)> action) { connected_ = std::move(action); }
    /// A connection that was up has ended, or, on a client, one that was being made could not be.
    void OnLost(std::function<void(NetConnectionId, const std::string& reason)> action) { lost_ = std::move(action); }
    /// On a server: a client has said that it is ready.
    void OnReady(std::function<void(NetConnectionId)> action) { ready_ = std::move(action); }

    /// Of the message whose handler runs: when it came off the network, before it waited for the poll; none outside
    /// a handler.
    std::chrono::steady_clock::time_point Arrived() const { return arrived_; }

protected:
    NetPeer() = default;
    ~NetPeer() = default;
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    /// Runs the events in order, and stops when one of them stops or restarts the peer: the rest belong to a
    /// connection that is gone.
    void Deliver(std::vector<NetEvent> events);

    /// Keeps the peer's own view of its connections before the owner hears of a change.
    virtual void Track(const NetEvent& event) = 0;

    /// Whatever was taken from the network before a stop or a new start is not delivered.
    void Restart() { ++generation_; }

private:
    std::unordered_map<std::uint16_t, std::shared_ptr<const Handler>> handlers_;
    std::function<void(NetConnectionId)> connected_;
    std::function<void(NetConnectionId, const std::string&)> lost_;
    std::function<void(NetConnectionId)> ready_;
    std::uint64_t generation_ = 0;
    std::chrono::steady_clock::time_point arrived_;
    WarningOnce unknown_;
};

}  // namespace marvek
