/*
 * Runs one connection to a server, either over TCP on a network thread of its own or through
 * queues to a server in the same process. The owner's frames cross to the network thread in a
 * locked outbox, and events come back through an inbox that `Poll` empties. Once the thread runs,
 * the connection's other state belongs to it and has no lock, so new work for it must be posted to
 * `io`. Each new connection stops the one before it and begins with a fresh inbox.
 */
#include "engine/net/client.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <fmt/core.h>

#include "engine/net/link.h"
#include "engine/net/server.h"

namespace marvek {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

/// Everything of one connection that lives on the network thread.
struct NetClient::Core {
    Core(const NetSettings& settings, std::shared_ptr<NetInbox> inbox, std::string address, std::uint16_t port)
        : settings(settings), inbox(std::move(inbox)), address(std::move(address)), port(port) {}

    std::string Target() const { return fmt::format("{}:{}", address, port); }

    // Runs on the network thread. One timer covers the lookup, the TCP connect and the handshake,
    // since only acceptance or `End` cancels it; a server that takes the socket but never answers
    // the hello ends here too.
    void Start() {
        timer.expires_after(settings.connectTime);
        // A plain `this` is enough in these handlers: `NetClient::Stop` joins the thread before it
        // destroys the core, and handlers that have not run by then are destroyed uncalled.
        timer.async_wait([this](boost::system::error_code error) {
            if (!error) End(fmt::format("no answer from {} within {} ms", Target(), settings.connectTime.count()));
        });
        resolver.async_resolve(address, std::to_string(port),
                               [this](boost::system::error_code error, tcp::resolver::results_type results) {
                                   // A lookup that finished just before `End` cancelled it still
                                   // arrives here, and connecting would open the closed socket
                                   // again.
                                   if (ended) return;
                                   if (error) {
                                       End(fmt::format("cannot find {}: {}", address, error.message()));
                                       return;
                                   }
                                   asio::async_connect(socket, results,
                                                       [this](boost::system::error_code error, const tcp::endpoint&) {
                                                           if (!ended) Connected(error);
                                                       });
                               });
    }

    void Connected(boost::system::error_code error) {
        if (error) {
            End(fmt::format("cannot reach {}: {}", Target(), error.message()));
            return;
        }
        // The link takes the socket over. From here on the connection closes through the link,
        // whose close sink leads back to `End`.
        link = std::make_shared<NetLink>(std::move(socket), settings, "room server " + Target());
        link->Start([this](NetFrame&& frame) { Receive(std::move(frame)); },
                    [this](const std::string& reason) { End(reason); });
        // The version goes as four bytes, lowest first: 258 is 0x102 and travels as 02 01 00 00.
        std::string version(4, '\0');
        for (int byte = 0; byte < 4; ++byte) {
            version[byte] = static_cast<char>((static_cast<std::uint32_t>(settings.version) >> (8 * byte)) & 0xff);
        }
        // Straight to the link, as this object's `Write` would hold the hello back until the
        // server has accepted, which it does only after the hello.
        link->Write(ControlFrame(net_control::kHello, version));
    }

    // Until the server accepts, only an empty acceptance or a refusal is understood; any other
    // frame closes the link. Afterwards control frames are handled here and the rest go to the
    // inbox.
    void Receive(NetFrame&& frame) {
        if (!accepted) {
            if (frame.id == net_control::kAccepted && frame.payload.empty()) {
                accepted = true;
                // Ends the connect deadline; `Clock` uses the same timer for its own rhythm.
                timer.cancel();
                // Pushed before any message of the server's can be, so the owner finds the
                // connection up before the first message.
                inbox->Push({.kind = NetEvent::Kind::Up});
                for (auto& held : waiting) link->Write(std::move(held));
                waiting.clear();
                Clock();
                return;
            }
            if (frame.id == net_control::kRefused) {
                link->Close("refused: " + frame.payload, NetLink::Severity::Info);
                return;
            }
            link->Close(fmt::format("an answer to the handshake that does not parse (message {} of {} bytes)", frame.id,
                                    frame.payload.size()),
                        NetLink::Severity::Fault);
            return;
        }
        if (frame.id == net_control::kKeepAlive) return;
        // One clock is our own time sent back; with two, the server's time follows it.
        if (frame.id == net_control::kClock &&
            (frame.payload.size() == kNetClockBytes || frame.payload.size() == 2 * kNetClockBytes)) {
            Timed(frame.payload);
            return;
        }
        if (frame.id <= kNetLastControlId) {
            link->Close(fmt::format("control message {} out of place", frame.id), NetLink::Severity::Fault);
            return;
        }
        // Counted before the payload is moved away. The event carries the shared counter along
        // with the text.
        if (!link->AddPending(frame.payload.size())) {
            link->Close("more has arrived than the game has handled", NetLink::Severity::Fault);
            return;
        }
        inbox->Push({.kind = NetEvent::Kind::Message,
                     .id = frame.id,
                     .text = std::move(frame.payload),
                     .pending = link->Pending()});
    }

    /// Sends the clock now and again as often as the keep-alive, while the connection lasts.
    void Clock() {
        // A timer that had already fired when `End` cancelled it still calls this without an
        // error, hence the test.
        if (ended || !link || link->Closed()) return;
        link->Write(ControlFrame(net_control::kClock, EncodeNetClock(NetClockNow())));
        timer.expires_after(settings.keepAlive);
        timer.async_wait([this](boost::system::error_code error) {
            if (!error) Clock();
        });
    }

    /// The server's echo of a clock: the quickest of the recent round trips is the one least held up on the way,
    /// and the server's clock that it carries, half of it before the echo came, the surest guess of that clock.
    void Timed(std::string_view payload) {
        const std::uint64_t came = NetClockNow();
        const std::uint64_t sent = DecodeNetClock(payload);
        // The unsigned difference is read as signed, so a clock later than ours gives a negative
        // time, which the next line refuses, and not a huge one.
        const double seconds = static_cast<double>(static_cast<std::int64_t>(came - sent)) * 1e-9;
        if (!(seconds >= 0 && seconds < 60)) return;  // not an echo of ours
        Trip trip{.seconds = seconds};
        if (payload.size() == 2 * kNetClockBytes) {
            const auto server = static_cast<std::int64_t>(DecodeNetClock(payload.substr(kNetClockBytes)));
            // In ns: sent at 1000, back at 1400, with the server's clock at 9000. The echo took
            // 200 on its way, so the server is at 9200 now, 7800 ahead.
            trip.serverAhead = server + static_cast<std::int64_t>((came - sent) / 2) - static_cast<std::int64_t>(came);
        }
        trips.push_back(trip);
        // A quick trip counts until 16 newer ones have pushed it out, so the guess can follow a
        // route that has become slower.
        if (trips.size() > kRecentTrips) trips.pop_front();
        const Trip& quickest = *std::ranges::min_element(trips, {}, &Trip::seconds);
        *roundTrip = quickest.seconds;
        // When the quickest echo carried no server clock, the guess made before stays.
        if (quickest.serverAhead) *serverAhead = *quickest.serverAhead;
    }

    /// On the owner's thread. The network thread is woken once for all that is sent until it runs, and the frames
    /// of a frame of the game, a car's values and pose, leave in one write.
    void Post(std::shared_ptr<const std::string> frame) {
        // The lock covers both the frame and the flag: a frame either joins the batch about to be
        // taken or posts a new flush.
        const std::lock_guard lock(outMutex);
        outbox.push_back(std::move(frame));
        if (flushPosted) return;
        flushPosted = true;
        asio::post(io, [this] { WriteOutbox(); });
    }

    void WriteOutbox() {
        std::vector<std::shared_ptr<const std::string>> batch;
        {
            // Swapped out under the lock and written after it, so the owner's thread never waits
            // for the writing.
            const std::lock_guard lock(outMutex);
            batch.swap(outbox);
            // Cleared together with the swap. If it were cleared later, a frame posted in between
            // would find it set and lie in the outbox until another came.
            flushPosted = false;
        }
        for (auto& frame : batch) Write(std::move(frame));
        if (!ended && accepted) link->Flush();
    }

    // Frames that come after the end are dropped. Before acceptance they are held, up to
    // `maxPendingBytes` in all: with a limit of 100, frames of 60 and 40 bytes wait, and one more
    // byte ends the connection.
    void Write(std::shared_ptr<const std::string> frame) {
        if (ended) return;
        if (accepted) {
            link->Queue(std::move(frame));
            return;
        }
        waitingBytes += frame->size();
        if (waitingBytes > settings.maxPendingBytes) {
            End(fmt::format("{} bytes wait to be sent before the connection is up", waitingBytes));
            return;
        }
        waiting.push_back(std::move(frame));
    }

    /// Once: the connection is lost, or was never made.
    void End(const std::string& reason) {
        if (ended) return;
        // Set before the link is closed, because the link's close sink calls `End` again, which
        // must then return at once.
        ended = true;
        timer.cancel();
        resolver.cancel();
        boost::system::error_code ignored;
        // Once the link has the socket, this one is empty and closing it does nothing.
        socket.close(ignored);
        waiting.clear();
        if (link && !link->Closed()) link->Close(reason, NetLink::Severity::Info);
        // With a link, the link's own close writes the log line.
        if (!link) LogInfo("room server {}: {}", Target(), reason);
        inbox->Push({.kind = NetEvent::Kind::Lost, .text = reason});
    }

    // Declared first and so destroyed last, after the socket, timer and resolver that use it.
    asio::io_context io{1};
    // Keeps `run` from returning when nothing is pending, so the thread lasts until `Stop`, even
    // after the connection is lost.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    tcp::resolver resolver{io};
    tcp::socket socket{io};
    asio::steady_timer timer{io};
    std::thread thread;
    NetSettings settings;
    std::shared_ptr<NetInbox> inbox;
    std::string address;
    std::uint16_t port;
    std::shared_ptr<NetLink> link;
    bool accepted = false;
    bool ended = false;
    std::vector<std::shared_ptr<const std::string>> waiting;
    std::size_t waitingBytes = 0;
    /// The round trips of the last clocks, s, and the quickest of them, which the owner reads.
    static constexpr std::size_t kRecentTrips = 16;
    struct Trip {
        double seconds = 0;
        /// How far the server's clock is ahead of this one's, ns, when the echo carried it.
        std::optional<std::int64_t> serverAhead;
    };
    std::deque<Trip> trips;
    // Shared with the `NetClient`, which reads it on the owner's thread while the network thread
    // writes it.
    std::shared_ptr<std::atomic<double>> roundTrip = std::make_shared<std::atomic<double>>(0);
    std::shared_ptr<std::atomic<std::int64_t>> serverAhead =
        std::make_shared<std::atomic<std::int64_t>>(kUnknownServerClock);

    // Guards `outbox` and `flushPosted`, which both threads change.
    std::mutex outMutex;
    std::vector<std::shared_ptr<const std::string>> outbox;
    bool flushPosted = false;
};

NetClient::NetClient(NetSettings settings) : settings_(settings) {}

NetClient::~NetClient() {
    Stop();
}

void NetClient::Connect(const std::string& address, std::uint16_t port) {
    Stop();
    inbox_ = std::make_shared<NetInbox>();
    core_ = std::make_unique<Core>(settings_, inbox_, address, port);
    roundTrip_ = core_->roundTrip;
    serverAhead_ = core_->serverAhead;
    state_ = State::Connecting;
    // Posted before the thread exists, so it is the first thing the thread runs; all that it uses
    // has been built by then.
    asio::post(core_->io, [core = core_.get()] { core->Start(); });
    core_->thread = std::thread([&io = core_->io] { io.run(); });
}

void NetClient::ConnectLocal(NetServer& server) {
    Stop();
    inbox_ = std::make_shared<NetInbox>();
    state_ = State::Connecting;
    std::string refusal;
    local_ = server.AttachLocal(inbox_, settings_.version, refusal);
    if (!local_) {
        LogInfo("room server in this process: refused: {}", refusal);
        // A refusal is queued like a lost TCP connection, so the owner hears of it in a later
        // `Poll` and not inside this call.
        inbox_->Push({.kind = NetEvent::Kind::Lost, .text = "refused: " + refusal});
    }
}

// Must run on the owner's thread, since the network thread cannot join itself. Frames still in the
// outbox are not sent.
void NetClient::Stop() {
    Restart();
    if (core_) {
        core_->io.stop();
        core_->thread.join();
        core_.reset();
    }
    if (local_ && local_->open) {
        // No socket closes here to tell the server, so an event does; `open` is cleared first.
        local_->open = false;
        local_->server->Push(
            {.kind = NetEvent::Kind::Lost, .connection = local_->connection, .text = "the client left"});
    }
    local_.reset();
    inbox_.reset();
    roundTrip_.reset();
    serverAhead_.reset();
    state_ = State::Idle;
    ready_ = false;
}

std::optional<std::chrono::nanoseconds> NetClient::ServerClock() const {
    if (!serverAhead_) return std::nullopt;
    // Read once, so that the value tested is the value added.
    const std::int64_t ahead = serverAhead_->load();
    if (ahead == kUnknownServerClock) return std::nullopt;
    return std::chrono::nanoseconds(static_cast<std::int64_t>(NetClockNow()) + ahead);
}

void NetClient::Poll() {
    if (!inbox_) return;
    std::vector<NetEvent> events = inbox_->Take();
    // Counted before the events are moved on. A message from a local server counts its header too,
    // as if it had come over TCP.
    for (const NetEvent& event : events) {
        if (event.kind == NetEvent::Kind::Message) receivedBytes_ += kNetLengthBytes + kNetIdBytes + event.text.size();
    }
    Deliver(std::move(events));
}

// A loss changes only what the owner sees; the core and its thread stay until the next `Stop`.
void NetClient::Track(const NetEvent& event) {
    if (event.kind == NetEvent::Kind::Up) state_ = State::Up;
    if (event.kind == NetEvent::Kind::Lost) {
        state_ = State::Idle;
        ready_ = false;
    }
}

void NetClient::Send(std::uint16_t id, std::string_view payload) {
    // Ids up to `kNetLastControlId` belong to the layer itself. The length includes the 2-byte id:
    // of the 262144 bytes allowed, a payload may fill 262142. Longer ones would make
    // `EncodeNetFrame` throw.
    if (id <= kNetLastControlId || payload.size() + kNetIdBytes > kNetMaxFrameLength) {
        ReportFault(fmt::format("room message {} of {} bytes cannot be sent", id, payload.size()));
        return;
    }
    SendFrame(id, payload);
}

// Works while still connecting: over TCP the frame waits in order with the messages sent before
// it.
void NetClient::MarkReady() {
    if (ready_ || !Active()) return;
    ready_ = true;
    SendFrame(net_control::kReady, {});
}

void NetClient::SendFrame(std::uint16_t id, std::string_view payload) {
    if (!Active()) return;
    if (id != net_control::kReady) sentBytes_ += kNetLengthBytes + kNetIdBytes + payload.size();
    if (local_) {
        if (!local_->open) return;
        // A local server gets the event itself, with no frame encoded; readiness is a kind of
        // event there, not a control id.
        NetEvent event{.connection = local_->connection, .id = id, .text = std::string(payload)};
        if (id == net_control::kReady) event.kind = NetEvent::Kind::Ready;
        local_->server->Push(std::move(event));
        return;
    }
    if (!core_) return;
    core_->Post(std::make_shared<const std::string>(EncodeNetFrame(id, payload)));
}

}  // namespace marvek
