#pragma once

#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/peer.h"

namespace marvek {

class NetServer;
struct NetLocalLink;

/// Of a client that has not yet heard the server's clock.
inline constexpr std::int64_t kUnknownServerClock = std::numeric_limits<std::int64_t>::min();

/// The room layer's client: one connection to a server, over TCP on a thread of its own, or to a server in this
/// process. What it sends before the connection is up waits and then goes first, in order.
class NetClient final : public NetPeer {
public:
    explicit NetClient(NetSettings settings = {});
    ~NetClient();

    /// Starts connecting and returns at once; the connection is heard of as up, or lost, in a later poll. A
    /// connection that is being made or is up is stopped first.
    void Connect(const std::string& address, std::uint16_t port);
    /// The same, to a server of this process, without a socket.
    void ConnectLocal(NetServer& server);
    /// Drops the connection and everything that waits, to be sent or polled; the owner hears no more of it.
    void Stop();

    /// Between a connect call and the loss of its connection, or a stop.
    bool Active() const { return state_ != State::Idle; }
    /// Up, as the owner has heard.
    bool Connected() const { return state_ == State::Up; }

    void Poll();

    void Send(std::uint16_t id, std::string_view payload);

    /// Tells the server that this client is ready, once for each connection.
    void MarkReady();
    bool IsReady() const { return ready_; }

    const NetSettings& Settings() const { return settings_; }

    /// The quickest recent round trip to the server and back, s, as the layer's clock messages time it: what a
    /// message to another client spends on its way at least, when both are as far from the server. 0 before the
    /// first is timed, and to a server of this process.
    double RoundTrip() const { return roundTrip_ ? roundTrip_->load() : 0; }

    /// The server's steady clock now, as the quickest recent echo of the clock tells it; none before the first echo
    /// and for a server of this process.
    std::optional<std::chrono::nanoseconds> ServerClock() const;

    /// The bytes of the frames that the owner has sent and has polled since the client was made, header included;
    /// the handshake and keep-alives apart.
    std::uint64_t SentBytes() const { return sentBytes_; }
    std::uint64_t ReceivedBytes() const { return receivedBytes_; }

    struct Core;

private:
    enum class State { Idle, Connecting, Up };

    void Track(const NetEvent& event) override;
    void SendFrame(std::uint16_t id, std::string_view payload);

    NetSettings settings_;
    State state_ = State::Idle;
    bool ready_ = false;
    std::uint64_t sentBytes_ = 0;
    std::uint64_t receivedBytes_ = 0;
    std::unique_ptr<Core> core_;
    std::shared_ptr<NetInbox> inbox_;
    std::shared_ptr<NetLocalLink> local_;
    std::shared_ptr<std::atomic<double>> roundTrip_;
    std::shared_ptr<std::atomic<std::int64_t>> serverAhead_;
};

}  // namespace marvek
