/*
 * Carries frames over one TCP socket with three chains of handlers: reading, a timer for
 * keep-alives and silence, and writing from a queue. Each handler holds a shared pointer to the
 * link, so the link must be owned by one before `Start`, and it lives while an operation is
 * pending. Nothing here locks, so calls belong on the thread that runs the socket's executor. All
 * ways out meet in `Close`, which takes effect once.
 */
#include "engine/net/link.h"

#include <boost/asio/write.hpp>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace marvek {

namespace asio = boost::asio;

// The timer asks the member `socket_` for its executor, as the parameter has been moved from;
// `socket_` must therefore be declared ahead of `timer_`.
NetLink::NetLink(asio::ip::tcp::socket socket, const NetSettings& settings, std::string name)
    : socket_(std::move(socket)), timer_(socket_.get_executor()), settings_(settings), name_(std::move(name)) {}

void NetLink::Start(FrameSink onFrame, CloseSink onClosed) {
    onFrame_ = std::move(onFrame);
    onClosed_ = std::move(onClosed);
    heard_ = std::chrono::steady_clock::now();
    asio::ip::tcp::no_delay noDelay(true);
    boost::system::error_code ignored;
    socket_.set_option(noDelay, ignored);
    // A room's stream is thin, a few small writes in flight: when one is lost, the system resends it after a steady
    // wait, not one that doubles with each loss, so that a car on a lossy link stalls for a moment and not for seconds.
    const int thin = 1;
    setsockopt(socket_.native_handle(), IPPROTO_TCP, TCP_THIN_LINEAR_TIMEOUTS, &thin, sizeof thin);
    Read();
    Tick();
}

void NetLink::Read() {
    socket_.async_read_some(asio::buffer(buffer_), [self = shared_from_this()](boost::system::error_code error,
                                                                               std::size_t count) {
        if (self->closed_) return;
        if (error) {
            self->Close(error == asio::error::eof ? "the peer closed the connection" : error.message(), Severity::Info);
            return;
        }
        // Bytes of any kind count as a sign of life, even part of a frame.
        self->heard_ = std::chrono::steady_clock::now();
        std::string_view bytes(self->buffer_.data(), count);
        // One read may bring several frames or a piece of one. Three small frames together call
        // the sink three times before the reader asks for more.
        for (;;) {
            const NetFrameReader::Step step = self->reader_.Read(bytes);
            if (step == NetFrameReader::Step::More) break;
            if (step == NetFrameReader::Step::Bad) {
                self->Close(self->reader_.Error(), Severity::Fault);
                return;
            }
            self->onFrame_(self->reader_.Take());
            // The sink may have closed the link, or asked it to close; the frames left in the
            // buffer are then dropped.
            if (self->closed_ || self->closing_) return;
        }
        if (!self->closing_) self->Read();
    });
}

void NetLink::Tick() {
    timer_.expires_after(settings_.keepAlive);
    timer_.async_wait([self = shared_from_this()](boost::system::error_code error) {
        if (error || self->closed_) return;
        if (self->closing_) {
            // Time enough to write a refusal or a last word; a peer that does not read it loses it.
            self->Close(*self->closing_, Severity::Quiet);
            return;
        }
        // Looked at once per keep-alive: with a keep-alive of 1000 ms and a silence time of 3000
        // ms, a dead peer is noticed after 3000 to 4000 ms.
        if (std::chrono::steady_clock::now() - self->heard_ > self->settings_.silenceTime) {
            self->Close(fmt::format("nothing heard for {} ms", self->settings_.silenceTime.count()), Severity::Info);
            return;
        }
        // The same bytes serve all links, so the frame is built once and shared.
        static const std::shared_ptr<const std::string> keepAlive = ControlFrame(net_control::kKeepAlive);
        self->Write(keepAlive);
        self->Tick();
    });
}

void NetLink::Write(std::shared_ptr<const std::string> frame) {
    Queue(std::move(frame));
    Flush();
}

void NetLink::Queue(std::shared_ptr<const std::string> frame) {
    if (closed_) return;
    // Counts frames being written as well as those waiting, since both stay in the queue until
    // their write is done.
    queuedBytes_ += frame->size();
    if (queuedBytes_ > settings_.maxPendingBytes) {
        Close(fmt::format("does not read: {} bytes wait to be sent", queuedBytes_), Severity::Fault);
        return;
    }
    queue_.push_back(std::move(frame));
}

// One write runs at a time, because two at once could mix their bytes in the stream. `writing_` is
// the number of frames at the front of the queue that are under way.
void NetLink::Flush() {
    if (closed_ || writing_ > 0 || queue_.empty()) return;
    constexpr std::size_t kMostBuffers = 64;
    std::vector<asio::const_buffer> buffers;
    for (const auto& frame : queue_) {
        if (buffers.size() == kMostBuffers) break;
        // A buffer only points at the frame's bytes, so the frame stays queued while it is
        // written.
        buffers.push_back(asio::buffer(*frame));
    }
    writing_ = buffers.size();
    asio::async_write(socket_, buffers, [self = shared_from_this()](boost::system::error_code error, std::size_t) {
        if (self->closed_) return;
        if (error) {
            self->Close(error.message(), Severity::Info);
            return;
        }
        // Takes off just the frames of this write; those queued meanwhile stand behind them and go
        // with the next `Flush`. Of 100 waiting frames, 64 go first and then 36.
        for (; self->writing_ > 0; --self->writing_) {
            self->queuedBytes_ -= self->queue_.front()->size();
            self->queue_.pop_front();
        }
        if (self->closing_ && self->queue_.empty()) {
            self->Close(*self->closing_, Severity::Quiet);
            return;
        }
        self->Flush();
    });
}

void NetLink::Close(const std::string& reason, Severity severity) {
    if (closed_) return;
    // Set first, so a sink that leads back to `Close` finds nothing left to do.
    closed_ = true;
    timer_.cancel();
    boost::system::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    // Unsent frames are lost here; `CloseAfterWriting` is the way to get a last frame out.
    queue_.clear();
    queuedBytes_ = 0;
    if (severity == Severity::Fault) LogWarning("{}: {}; dropped", name_, reason);
    if (severity == Severity::Info) LogInfo("{}: {}", name_, reason);
    if (const CloseSink sink = std::move(onClosed_)) sink(reason);
    onFrame_ = nullptr;
}

void NetLink::CloseAfterWriting(std::string reason) {
    // The first reason stands; later calls change nothing.
    if (closed_ || closing_) return;
    closing_ = std::move(reason);
    if (queue_.empty()) {
        Close(*closing_, Severity::Quiet);
        return;
    }
    // A short wait, not the keep-alive's.
    timer_.cancel();
    // With a keep-alive of 5000 ms the wait is 1000 ms, with one of 400 ms it is 400. The link
    // closes sooner if the queue empties first.
    timer_.expires_after(std::min<std::chrono::milliseconds>(settings_.keepAlive, std::chrono::milliseconds(1000)));
    timer_.async_wait([self = shared_from_this()](boost::system::error_code error) {
        if (!error && !self->closed_) self->Close(*self->closing_, Severity::Quiet);
    });
}

// The bytes stay counted even when the answer is false; reaching the limit exactly is still
// allowed.
bool NetLink::AddPending(std::size_t bytes) {
    return (*pending_ += bytes) <= settings_.maxPendingBytes;
}

std::shared_ptr<const std::string> ControlFrame(std::uint16_t id, std::string_view payload) {
    return std::make_shared<const std::string>(EncodeNetFrame(id, payload));
}

std::string RemoteName(const asio::ip::tcp::socket& socket) {
    boost::system::error_code error;
    const asio::ip::tcp::endpoint remote = socket.remote_endpoint(error);
    // The socket may have lost its peer already, and a name is still needed for the log.
    if (error) return "?";
    const asio::ip::address address = remote.address();
    // An IPv6 address has colons of its own, so brackets keep the port apart.
    return address.is_v6() ? fmt::format("[{}]:{}", address.to_string(), remote.port())
                           : fmt::format("{}:{}", address.to_string(), remote.port());
}

}  // namespace marvek
