#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/room/room.h"

namespace marvek {

/// Rooms on consecutive ports, all run by the thread that calls `Update`, their sockets on one network thread.
class RoomSet {
public:
    /// Makes room `index` of the set, not yet started.
    using MakeRoom = std::function<std::unique_ptr<Room>(int index)>;

    /// Starts `count` rooms on consecutive ports from `port`, port 0 letting the system choose the first; false,
    /// with none of them running, when they cannot listen.
    bool Start(const std::string& address, std::uint16_t port, int count, const MakeRoom& make, double now);
    void Update(double now);
    void Stop();

    const std::vector<std::unique_ptr<Room>>& Rooms() const { return rooms_; }
    /// How long the rooms took to pass messages on, since the last call.
    NetThread::RelayDelays TakeRelayDelays() {
        return network_ ? network_->TakeRelayDelays() : NetThread::RelayDelays{};
    }

    /// Tries with a port of the system's choosing before giving up.
    static constexpr int kAttempts = 20;

private:
    bool TryStart(const std::string& address, std::uint16_t port, int count, const MakeRoom& make, double now);

    std::shared_ptr<NetThread> network_;
    std::vector<std::unique_ptr<Room>> rooms_;
};

}  // namespace marvek
