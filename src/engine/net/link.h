#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Asio of Boost 1.74 uses std::exchange without including it.
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/net/frames.h"
#include "engine/net/peer.h"

/// The room layer's inside: one TCP connection on the network thread, and the control messages of the handshake
/// and keep-alive, which never reach the owner.
namespace marvek {

namespace net_control {
inline constexpr std::uint16_t kHello = 1;      ///< client: its version, 4 bytes, two's complement, little-endian
inline constexpr std::uint16_t kAccepted = 2;   ///< server: empty
inline constexpr std::uint16_t kRefused = 3;    ///< server: why, as UTF-8 text; it then closes
inline constexpr std::uint16_t kKeepAlive = 4;  ///< either side: empty
inline constexpr std::uint16_t kReady = 5;      ///< client: empty
/// Client: its clock, 8 bytes that the server sends straight back, by which the client times the round trip.
inline constexpr std::uint16_t kClock = 6;
}  // namespace net_control

/// Reads frames, writes queued ones, sends keep-alives and drops a connection that falls silent. Everything it does
/// runs on its context's one thread, where it calls its sinks.
class NetLink : public std::enable_shared_from_this<NetLink> {
public:
    enum class Severity { Quiet, Info, Fault };

    using FrameSink = std::function<void(NetFrame&& frame)>;
    using CloseSink = std::function<void(const std::string& reason)>;

    /// `name` says which connection it is in the log.
    NetLink(boost::asio::ip::tcp::socket socket, const NetSettings& settings, std::string name);

    void Start(FrameSink onFrame, CloseSink onClosed);
    /// Queues a frame and writes what is queued.
    void Write(std::shared_ptr<const std::string> frame);
    /// Queues a frame to go with the next `Flush`, so that frames queued together leave in one write.
    void Queue(std::shared_ptr<const std::string> frame);
    /// Starts writing what is queued, unless a write is in flight, which goes on with the rest when it is done.
    void Flush();
    /// Once; logs one line unless quiet and tells the close sink.
    void Close(const std::string& reason, Severity severity);
    /// Writes what is queued first, for a short while at most.
    void CloseAfterWriting(std::string reason);
    bool Closed() const { return closed_; }
    const std::string& Name() const { return name_; }

    /// Counts a received message that waits for the owner; false when that passes the limit.
    bool AddPending(std::size_t bytes);
    const std::shared_ptr<std::atomic<std::size_t>>& Pending() const { return pending_; }

private:
    void Read();
    void Tick();

    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer timer_;
    NetSettings settings_;
    std::string name_;
    NetFrameReader reader_;
    std::array<char, 16 << 10> buffer_{};
    std::deque<std::shared_ptr<const std::string>> queue_;
    std::size_t queuedBytes_ = 0;
    std::size_t writing_ = 0;  ///< frames at the front of the queue in the write in flight
    std::chrono::steady_clock::time_point heard_;
    std::optional<std::string> closing_;
    bool closed_ = false;
    std::shared_ptr<std::atomic<std::size_t>> pending_ = std::make_shared<std::atomic<std::size_t>>(0);
    FrameSink onFrame_;
    CloseSink onClosed_;
};

/// The frame of a control message, made once.
std::shared_ptr<const std::string> ControlFrame(std::uint16_t id, std::string_view payload = {});

/// "ADDRESS:PORT" of the far end, for the log.
std::string RemoteName(const boost::asio::ip::tcp::socket& socket);

}  // namespace marvek
