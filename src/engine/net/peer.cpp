/*
 * Carries events from the network thread to the owner's: the inbox gathers them under a lock, the
 * owner takes them all at once, and `Deliver` runs them in order with no lock held. The clock
 * functions give the eight bytes that a clock message carries.
 */
#include "engine/net/peer.h"

#include <utility>

namespace marvek {

std::uint64_t NetClockNow() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Lowest byte first, whatever the machine's own order: 258 becomes 2, 1 and six zeros.
std::string EncodeNetClock(std::uint64_t nanoseconds) {
    std::string bytes(kNetClockBytes, '\0');
    for (std::size_t byte = 0; byte < kNetClockBytes; ++byte)
        bytes[byte] = static_cast<char>((nanoseconds >> (8 * byte)) & 0xff);
    return bytes;
}

std::uint64_t DecodeNetClock(std::string_view bytes) {
    std::uint64_t nanoseconds = 0;
    // Missing bytes count as zero and further ones are ignored. The step through `unsigned char`
    // keeps a byte from 0x80 up from spreading its sign over the higher bits.
    for (std::size_t byte = 0; byte < kNetClockBytes && byte < bytes.size(); ++byte)
        nanoseconds |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[byte])) << (8 * byte);
    return nanoseconds;
}

void NetInbox::Push(NetEvent event) {
    event.arrived = std::chrono::steady_clock::now();
    const std::scoped_lock lock(mutex_);
    events_.push_back(std::move(event));
}

std::vector<NetEvent> NetInbox::Take() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(events_, {});
}

void NetPeer::On(std::uint16_t id, Handler handler) {
    handlers_[id] = std::make_shared<const Handler>(std::move(handler));
}

void NetPeer::Off(std::uint16_t id) {
    handlers_.erase(id);
}

void NetPeer::Deliver(std::vector<NetEvent> events) {
    const std::uint64_t generation = generation_;
    for (NetEvent& event : events) {
        // An earlier event's callback may have called `Restart`.
        if (generation_ != generation) return;
        // Gives back what the connection was charged on receipt, whether or not a handler exists.
        if (event.pending) *event.pending -= event.text.size();
        if (event.kind != NetEvent::Kind::Message) Track(event);
        switch (event.kind) {
            case NetEvent::Kind::Up:
                // Calls a copy, so the callback may replace itself while it runs.
                if (const auto action = connected_) action(event.connection);
                break;
            case NetEvent::Kind::Lost:
                if (const auto action = lost_) action(event.connection, event.text);
                break;
            case NetEvent::Kind::Ready:
                if (const auto action = ready_) action(event.connection);
                break;
            case NetEvent::Kind::Message: {
                const auto found = handlers_.find(event.id);
                if (found == handlers_.end()) {
                    unknown_.Warn("no handler for room message {}; ignored", event.id);
                    break;
                }
                // Held, so that a handler may replace or remove itself.
                const std::shared_ptr<const Handler> handler = found->second;
                arrived_ = event.arrived;
                (*handler)(event.connection, event.text);
                arrived_ = {};
                break;
            }
        }
    }
}

}  // namespace marvek
