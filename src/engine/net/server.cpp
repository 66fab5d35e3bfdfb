/*
 * Runs the room server on two threads. On the network thread `Core` accepts sockets, takes clients
 * through the handshake and pushes what they send into the inbox; on the owner's thread `Poll`
 * delivers it. Sends go the other way through an outbox, which the network thread empties in
 * batches. `peers_` and `locals_` belong to the owner's thread, `clients` to the network thread,
 * and neither side touches the other's. A client in the same process uses no socket: the two sides
 * push events straight into each other's inbox.
 */
#include "engine/net/server.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <fmt/core.h>

#include "engine/net/link.h"

namespace marvek {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// The same words for remote and local clients. The server's version comes first: client 3 and
// server 4 give "the room runs version 4, the game is version 3".
std::string VersionRefusal(std::int32_t client, std::int32_t server) {
    return fmt::format("the room runs version {}, the game is version {}", server, client);
}

namespace {

// Needs at least four bytes, which the caller checks. The lowest comes first: 1, 0, 0, 0 is
// version 1, and four bytes of 0xff are -1.
std::int32_t ReadVersion(std::string_view payload) {
    std::uint32_t value = 0;
    for (int byte = 0; byte < 4; ++byte)
        value |= std::uint32_t{static_cast<unsigned char>(payload[byte])} << (8 * byte);
    return static_cast<std::int32_t>(value);
}

}  // namespace

struct NetThread::Core {
    asio::io_context io{1};
    // Keeps `run` from returning while there is nothing to do, as before the first server starts.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::thread thread;

    /// Relay delays by tenths of a millisecond, the last for all beyond.
    static constexpr std::size_t kDelaySteps = 2000;
    // Guards the two members below: the network thread counts while another thread may be taking
    // the figures.
    std::mutex delaysMutex;
    std::vector<std::uint64_t> delays = std::vector<std::uint64_t>(kDelaySteps + 1);
    double longestDelay = 0;

    // Adds one delay for `times` recipients at once. 3.27 ms falls into step 32, which holds 3.2
    // up to 3.3 ms; 250 ms falls into the last step, 2000.
    void CountDelay(std::chrono::steady_clock::duration delay, std::size_t times) {
        const double ms = std::chrono::duration<double, std::milli>(delay).count();
        // Clamped before the cast, because converting a double that does not fit the integer type
        // is undefined.
        const auto step = static_cast<std::size_t>(std::clamp(ms * 10, 0.0, static_cast<double>(kDelaySteps)));
        const std::lock_guard lock(delaysMutex);
        delays[step] += times;
        longestDelay = std::max(longestDelay, ms);
    }
};

// Takes the counts since the last call and starts again from zero, so two readers would each see
// only a part.
NetThread::RelayDelays NetThread::TakeRelayDelays() {
    std::vector<std::uint64_t> delays(Core::kDelaySteps + 1);
    RelayDelays taken;
    {
        const std::lock_guard lock(core_->delaysMutex);
        // The fresh table was allocated before the lock, so the network thread waits only for a
        // swap; the summing below works on what is now a private copy.
        delays.swap(core_->delays);
        taken.max = std::exchange(core_->longestDelay, 0);
    }
    for (const std::uint64_t count : delays) taken.count += count;
    // Walks up the steps until the wanted share of the delays is covered and gives that step's
    // upper edge, but never more than the longest delay. With five delays the median has rank 3;
    // if the third shortest is in step 32, the result is 3.3 ms, or the longest delay if that is
    // less.
    const auto at = [&](double share) {
        const auto rank = static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(taken.count)));
        std::uint64_t seen = 0;
        for (std::size_t step = 0; step < delays.size(); ++step) {
            seen += delays[step];
            if (seen >= std::max<std::uint64_t>(rank, 1)) return std::min((step + 1) / 10.0, taken.max);
        }
        return taken.max;
    };
    if (taken.count > 0) {
        taken.p50 = at(0.5);
        taken.p99 = at(0.99);
    }
    return taken;
}

// The thread starts only once `Core` is complete, and holds a reference to its `io`, which stays
// in place on the heap.
NetThread::NetThread() : core_(std::make_unique<Core>()) {
    core_->thread = std::thread([&io = core_->io] { io.run(); });
}

// `stop` drops handlers that have not begun, and `join` waits for the one that runs. It must
// happen on another thread, since a thread cannot join itself.
NetThread::~NetThread() {
    core_->work.reset();
    core_->io.stop();
    core_->thread.join();
}

/// Everything of it that lives on the network thread.
struct NetServer::Core {
    // `io` is taken through `this->thread` because the parameter of that name has already been
    // moved from. It also relies on `thread` being declared before `io`, as members are
    // initialised in the order of their declaration.
    Core(const NetSettings& settings, std::shared_ptr<NetInbox> inbox, std::atomic<NetConnectionId>& ids,
         std::shared_ptr<NetThread> thread)
        : thread(std::move(thread)),
          io(this->thread->Inside().io),
          settings(settings),
          inbox(std::move(inbox)),
          ids(ids) {}

    // Keeps one accept waiting at a time and asks for the next when it completes. A failed accept
    // opens nothing but does not end the loop; closing the acceptor does.
    void Accept() {
        acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
            // The second test catches an accept that succeeded just before the acceptor closed:
            // its completion carries no error, yet no client may be added any more.
            if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
            if (!error) Open(std::move(socket));
            Accept();
        });
    }

    void Open(tcp::socket socket) {
        // Atomic, because `AttachLocal` draws numbers from the same counter on the owner's thread;
        // remote and local clients never share one.
        const NetConnectionId id = ids++;
        std::string name = fmt::format("room client {} ({})", id, RemoteName(socket));
        auto link = std::make_shared<NetLink>(std::move(socket), settings, std::move(name));
        // Entered before the link starts, since both callbacks look the client up by its id.
        clients[id].link = link;
        link->Start([this, id](NetFrame&& frame) { Receive(id, std::move(frame)); },
                    [this, id](const std::string& reason) {
                        const auto found = clients.find(id);
                        if (found == clients.end()) return;
                        // The owner hears of a loss only if it was told `Up`; a client that failed
                        // its handshake disappears without an event.
                        if (found->second.accepted) {
                            inbox->Push({.kind = NetEvent::Kind::Lost, .connection = id, .text = reason});
                        }
                        clients.erase(found);
                        // While the server stops, the last link to leave the table completes the
                        // stop.
                        if (closing) EndWhenClosed();
                    });
    }

    // Until a client is accepted only a hello of four bytes will do, and any other frame closes
    // the link. After that the layer's own messages are answered here, and the rest go to the
    // owner through the inbox.
    void Receive(NetConnectionId id, NetFrame&& frame) {
        Client& client = clients.at(id);
        NetLink& link = *client.link;
        if (!client.accepted) {
            if (frame.id != net_control::kHello || frame.payload.size() != 4) {
                link.Close(fmt::format("a handshake that does not parse (message {} of {} bytes)", frame.id,
                                       frame.payload.size()),
                           NetLink::Severity::Fault);
                return;
            }
            const std::int32_t version = ReadVersion(frame.payload);
            if (version != settings.version) {
                const std::string refusal = VersionRefusal(version, settings.version);
                LogInfo("{}: refused: {}", link.Name(), refusal);
                // Written before the link closes, so that the client can learn the reason.
                link.Write(ControlFrame(net_control::kRefused, refusal));
                link.CloseAfterWriting(refusal);
                return;
            }
            client.accepted = true;
            // Encoded once and shared by all connections, as it is the same for each.
            static const std::shared_ptr<const std::string> accepted = ControlFrame(net_control::kAccepted);
            link.Write(accepted);
            // After the reply is written, so that nothing the owner sends on hearing `Up` can come
            // ahead of the acceptance.
            inbox->Push({.kind = NetEvent::Kind::Up, .connection = id});
            return;
        }
        if (frame.id == net_control::kKeepAlive) return;
        if (frame.id == net_control::kClock && frame.payload.size() == kNetClockBytes) {
            // Returns the client's eight bytes unchanged with the server's eight behind them,
            // sixteen in all. A clock message of another size goes on to the check of control
            // messages below.
            link.Write(ControlFrame(net_control::kClock, frame.payload + EncodeNetClock(NetClockNow() + clockShift)));
            return;
        }
        // Each ready message makes an event, a repeated one too.
        if (frame.id == net_control::kReady) {
            inbox->Push({.kind = NetEvent::Kind::Ready, .connection = id});
            return;
        }
        if (frame.id <= kNetLastControlId) {
            link.Close(fmt::format("control message {} out of place", frame.id), NetLink::Severity::Fault);
            return;
        }
        // Charges the payload to the connection until `Deliver` takes the same number of bytes off
        // again. The event carries the shared count, so that works even after the link is gone.
        if (!link.AddPending(frame.payload.size())) {
            link.Close("sends faster than the room handles it", NetLink::Severity::Fault);
            return;
        }
        inbox->Push({.kind = NetEvent::Kind::Message,
                     .connection = id,
                     .id = frame.id,
                     .text = std::move(frame.payload),
                     .pending = link.Pending()});
    }

    /// What the owner has sent since the network thread last took it: a frame for some connections, or with none
    /// a closing of them.
    struct Outgoing {
        std::vector<NetConnectionId> to;
        std::shared_ptr<const std::string> frame;
        /// When the message that it answers came off the network, if it answers one.
        std::chrono::steady_clock::time_point cause{};
    };

    /// On the owner's thread. The network thread is woken once for all that is sent until it runs, so that a
    /// room's sends of one round cost one wake and each connection's frames of it leave in one write.
    void Post(Outgoing outgoing) {
        const std::lock_guard lock(outMutex);
        outbox.push_back(std::move(outgoing));
        // A raised flag means that a `WriteOutbox` is on its way and has not yet taken the outbox,
        // so it will find this entry too: ten sends before it runs make one wake.
        if (flushPosted) return;
        flushPosted = true;
        asio::post(io, [this] { WriteOutbox(); });
    }

    void WriteOutbox() {
        // Kept from one batch to the next with their room, so that a round's writes allocate nothing more.
        batch.clear();
        {
            // Takes the entries and lowers the flag under one lock. A `Post` after it sees the
            // flag down and wakes the thread again, so no entry is left lying.
            const std::lock_guard lock(outMutex);
            batch.swap(outbox);
            flushPosted = false;
        }
        for (const Outgoing& outgoing : batch) {
            for (const NetConnectionId id : outgoing.to) {
                const auto found = clients.find(id);
                if (found == clients.end()) continue;
                // A copy, not a reference: closing the link can erase the table's entry, and
                // `found` with it.
                const std::shared_ptr<NetLink> link = found->second.link;
                if (!outgoing.frame) {
                    // What was sent before goes first.
                    link->Flush();
                    link->Close("dropped by the server", NetLink::Severity::Info);
                    continue;
                }
                // Frames go only to accepted clients, while a closing reaches any client in the
                // table.
                if (!found->second.accepted) continue;
                link->Queue(outgoing.frame);
                // Each link is listed once however many frames it got, so that five frames to one
                // client still leave in one flush.
                if (seen.insert(link.get()).second) touched.push_back(link);
            }
        }
        FlushTouched();
        // Read once, after the flush, so a delay runs from the message's arrival to the end of the
        // batch's writing.
        const auto now = std::chrono::steady_clock::now();
        for (const Outgoing& outgoing : batch) {
            // Sends made outside a message handler have no cause and are not counted. The others
            // count once for each recipient named.
            if (outgoing.frame && outgoing.cause != std::chrono::steady_clock::time_point{})
                thread->Inside().CountDelay(now - outgoing.cause, outgoing.to.size());
        }
        batch.clear();
    }

    // `touched` owns the links until the end, so the bare pointers in `seen` stay valid and a link
    // that closes during its flush is not destroyed under the loop.
    void FlushTouched() {
        for (const auto& link : touched) link->Flush();
        touched.clear();
        seen.clear();
    }

    /// Lets what is queued go, briefly, and closes every connection; `closed` runs once every link is closed and
    /// nothing of this is left on the thread.
    void Close(std::function<void()> closed) {
        // Set before any link closes, because the close callbacks look at it to see whether the
        // server is stopping.
        closing = std::move(closed);
        boost::system::error_code ignored;
        acceptor.close(ignored);
        // Each closing link leaves the table in its close sink.
        std::vector<std::shared_ptr<NetLink>> links;
        // Collected first, since a link that closes erases itself from `clients`, which would
        // upset a loop over that table.
        for (auto& [id, client] : clients) links.push_back(client.link);
        for (const auto& link : links) link->CloseAfterWriting("the server stops");
        // With no clients there is no close callback to finish the stop, so it is done from here;
        // otherwise this returns at once.
        EndWhenClosed();
    }

    void EndWhenClosed() {
        // May be reached from `Close` and from the links' callbacks; the exchange below empties
        // `closing`, so that `closed` runs just once.
        if (!clients.empty() || !closing) return;
        // After the acceptor's last call, which closing it has queued.
        asio::post(io, [closed = std::exchange(closing, nullptr)] { closed(); });
    }

    // Shared, so that several servers can run on one thread, which lasts at least as long as each
    // of their cores.
    std::shared_ptr<NetThread> thread;
    asio::io_context& io;
    tcp::acceptor acceptor{io};
    std::function<void()> closing;
    NetSettings settings;
    std::shared_ptr<NetInbox> inbox;
    // The server's own counter, not the core's, so a restart goes on counting and an old number
    // never means a new client.
    std::atomic<NetConnectionId>& ids;

    struct Client {
        std::shared_ptr<NetLink> link;
        bool accepted = false;
    };
    std::unordered_map<NetConnectionId, Client> clients;

    std::mutex outMutex;
    std::vector<Outgoing> outbox;
    bool flushPosted = false;
    std::vector<Outgoing> batch;
    std::vector<std::shared_ptr<NetLink>> touched;
    std::unordered_set<const NetLink*> seen;
    /// The clock that the server tells its clients starts at a moment of its own, so that the clients of the
    /// servers of one process, who send at the start of each interval of it, come at moments of their own too.
    std::uint64_t clockShift = std::random_device{}() % 1'000'000'000u;
};

NetServer::NetServer(NetSettings settings) : settings_(settings) {}

NetServer::~NetServer() {
    Stop();
}

// Stops what ran before, then prepares the new core on the side and keeps it only when it listens.
// On failure `core_` stays empty, so `AttachLocal` refuses. Without a thread from the caller the
// server makes its own.
bool NetServer::Start(const std::string& address, std::uint16_t port, std::shared_ptr<NetThread> thread) {
    Stop();
    inbox_ = std::make_shared<NetInbox>();
    if (!thread) thread = std::make_shared<NetThread>();
    auto core = std::make_unique<Core>(settings_, inbox_, nextConnection_, std::move(thread));
    try {
        // An address that does not parse throws, and is reported like a port that cannot be bound.
        const tcp::endpoint endpoint(asio::ip::make_address(address), port);
        core->acceptor.open(endpoint.protocol());
        core->acceptor.set_option(tcp::acceptor::reuse_address(true));
        core->acceptor.bind(endpoint);
        core->acceptor.listen();
        // Asked back from the socket, because with port 0 the system chooses one.
        port_ = core->acceptor.local_endpoint().port();
    } catch (const std::exception& error) {
        LogError("the room server cannot listen on {}:{}: {}", address, port, error.what());
        return false;
    }
    core_ = std::move(core);
    // Posted, so that from here on the acceptor is used on the network thread alone.
    asio::post(core_->io, [core = core_.get()] { core->Accept(); });
    LogInfo("the room server listens on {}:{}", address, port_);
    return true;
}

// Ends local clients by an event and remote ones by closing their links, and waits until the
// network thread has finished. It must not be called on that thread, which would wait for itself.
// A second call finds nothing left to close.
void NetServer::Stop() {
    // First, so that a `Deliver` in whose callback this runs drops the rest of its events.
    Restart();
    for (auto& [id, local] : locals_) {
        if (!local->open) continue;
        local->open = false;
        local->client->Push({.kind = NetEvent::Kind::Lost, .text = "the server stops"});
    }
    locals_.clear();
    peers_.clear();
    if (core_) {
        std::promise<void> closed;
        // The promise is captured by reference, which holds because this function waits for it.
        // Only afterwards may the core go, as the links' callbacks point to it.
        asio::post(core_->io, [core = core_.get(), &closed] { core->Close([&closed] { closed.set_value(); }); });
        closed.get_future().wait();
        core_.reset();
    }
    inbox_.reset();
}

// Returns whether there was anything to deliver. The events are moved out of the inbox first, so a
// callback may stop the server and with it release the inbox.
bool NetServer::Poll() {
    if (!inbox_) return false;
    std::vector<NetEvent> events = inbox_->Take();
    if (events.empty()) return false;
    Deliver(std::move(events));
    return true;
}

// Runs before the owner's callback: on `Up` the connection can already be sent to, and on `Lost`
// it is already unknown, so sends to it do nothing.
void NetServer::Track(const NetEvent& event) {
    switch (event.kind) {
        case NetEvent::Kind::Up: {
            Peer& peer = peers_[event.connection];
            if (const auto local = locals_.find(event.connection); local != locals_.end()) peer.local = local->second;
            break;
        }
        case NetEvent::Kind::Lost:
            peers_.erase(event.connection);
            locals_.erase(event.connection);
            break;
        case NetEvent::Kind::Ready:
            // Looked up rather than indexed, so that a ready event cannot create a peer.
            if (const auto peer = peers_.find(event.connection); peer != peers_.end()) peer->second.ready = true;
            break;
        case NetEvent::Kind::Message:
            break;
    }
}

void NetServer::Send(NetConnectionId connection, std::uint16_t id, std::string_view payload) {
    const auto peer = peers_.find(connection);
    if (peer == peers_.end()) return;
    // The limit covers the frame's id as well as the payload, and holds for local clients too,
    // although theirs is never framed.
    if (id <= kNetLastControlId || payload.size() + kNetIdBytes > kNetMaxFrameLength) {
        ReportFault(fmt::format("room message {} of {} bytes cannot be sent", id, payload.size()));
        return;
    }
    if (const auto& local = peer->second.local) {
        // Copied, since the client reads it at its own poll, when the caller's bytes may be gone.
        if (local->open) local->client->Push({.id = id, .text = std::string(payload)});
        return;
    }
    Post({connection}, std::make_shared<const std::string>(EncodeNetFrame(id, payload)));
}

// Encodes the frame once for all remote recipients, who share it. Unknown connections are passed
// over, and each local client gets its own copy.
void NetServer::Send(std::span<const NetConnectionId> connections, std::uint16_t id, std::string_view payload) {
    if (id <= kNetLastControlId || payload.size() + kNetIdBytes > kNetMaxFrameLength) {
        ReportFault(fmt::format("room message {} of {} bytes cannot be sent", id, payload.size()));
        return;
    }
    std::vector<NetConnectionId> remote;
    remote.reserve(connections.size());
    for (const NetConnectionId connection : connections) {
        const auto peer = peers_.find(connection);
        if (peer == peers_.end()) continue;
        if (const auto& local = peer->second.local) {
            if (local->open) local->client->Push({.id = id, .text = std::string(payload)});
            continue;
        }
        remote.push_back(connection);
    }
    if (remote.empty()) return;
    Post(std::move(remote), std::make_shared<const std::string>(EncodeNetFrame(id, payload)));
}

// Adds the arrival time of the message being handled, from which the relay delay is measured.
// `core_` must be set: remote peers exist only while it is, and `Disconnect` checks for itself.
void NetServer::Post(std::vector<NetConnectionId> to, std::shared_ptr<const std::string> frame) {
    core_->Post({.to = std::move(to), .frame = std::move(frame), .cause = Arrived()});
}

// Goes to every connection that is up, ready or not.
void NetServer::SendToAll(std::uint16_t id, std::string_view payload) {
    if (id <= kNetLastControlId || payload.size() + kNetIdBytes > kNetMaxFrameLength) {
        ReportFault(fmt::format("room message {} of {} bytes cannot be sent", id, payload.size()));
        return;
    }
    std::vector<NetConnectionId> remote;
    for (const auto& [connection, peer] : peers_) {
        if (!peer.local) {
            remote.push_back(connection);
        } else if (peer.local->open) {
            peer.local->client->Push({.id = id, .text = std::string(payload)});
        }
    }
    if (remote.empty()) return;
    Post(std::move(remote), std::make_shared<const std::string>(EncodeNetFrame(id, payload)));
}

// The connection stays in `peers_` until its `Lost` event is polled. A remote closing goes through
// the outbox, behind the frames already sent; a local one tells both inboxes, and the `open` flag
// keeps a second call from telling them again.
void NetServer::Disconnect(NetConnectionId connection) {
    if (const auto local = locals_.find(connection); local != locals_.end()) {
        if (local->second->open) {
            local->second->open = false;
            local->second->client->Push({.kind = NetEvent::Kind::Lost, .text = "dropped by the server"});
            inbox_->Push({.kind = NetEvent::Kind::Lost, .connection = connection, .text = "dropped by the server"});
        }
        return;
    }
    if (!core_) return;
    Post({connection}, nullptr);
}

std::vector<NetConnectionId> NetServer::Connections() const {
    std::vector<NetConnectionId> connections;
    for (const auto& [connection, peer] : peers_) connections.push_back(connection);
    return connections;
}

bool NetServer::IsReady(NetConnectionId connection) const {
    const auto peer = peers_.find(connection);
    return peer != peers_.end() && peer->second.ready;
}

bool NetServer::IsLocal(NetConnectionId connection) const {
    const auto peer = peers_.find(connection);
    return peer != peers_.end() && peer->second.local != nullptr;
}

// Does for a client in this process what the handshake does for a remote one, with the same
// version rule. On refusal it returns null and puts the reason in `refusal`.
std::shared_ptr<NetLocalLink> NetServer::AttachLocal(const std::shared_ptr<NetInbox>& clientInbox, std::int32_t version,
                                                     std::string& refusal) {
    if (!core_) {
        refusal = "the room server is not running";
        return nullptr;
    }
    if (version != settings_.version) {
        refusal = VersionRefusal(version, settings_.version);
        return nullptr;
    }
    auto link = std::make_shared<NetLocalLink>();
    link->connection = nextConnection_++;
    link->server = inbox_;
    link->client = clientInbox;
    // Must be in the table by the time `Up` is polled, because `Track` looks there to mark the
    // peer as local.
    locals_[link->connection] = link;
    inbox_->Push({.kind = NetEvent::Kind::Up, .connection = link->connection});
    // Leaves the connection at its default, 0, which is how a client knows the server.
    clientInbox->Push({.kind = NetEvent::Kind::Up});
    return link;
}

}  // namespace marvek
