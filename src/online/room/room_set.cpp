/*
 * Starts a row of rooms on consecutive ports, all or none, then updates and stops them together.
 * `Start` checks the range and repeats `TryStart` when the system picks the first port.
 */
#include "online/room/room_set.h"

#include "engine/core/log.h"

namespace marvek {

bool RoomSet::Start(const std::string& address, std::uint16_t port, int count, const MakeRoom& make, double now) {
    // Six rooms from port 65530 end at 65535 and pass; seven do not.
    if (count < 1 || port + count - 1 > 65535) {
        LogError("{} rooms from port {} would pass the last port", count, port);
        return false;
    }
    // The system's choice of a first port may have a taken one after it: choose again.
    for (int attempt = 0; attempt < (port == 0 ? kAttempts : 1); ++attempt) {
        if (TryStart(address, port, count, make, now)) return true;
    }
    return false;
}

bool RoomSet::TryStart(const std::string& address, std::uint16_t port, int count, const MakeRoom& make, double now) {
    rooms_.clear();
    if (!network_) network_ = std::make_shared<NetThread>();
    for (int index = 0; index < count; ++index) {
        std::unique_ptr<Room> room = make(index);
        // Counts from the port that the first room really got: if port 0 became 50000, the third
        // room takes 50002.
        const std::uint16_t next = index == 0 ? port : static_cast<std::uint16_t>(rooms_[0]->Port() + index);
        if ((index > 0 && rooms_[0]->Port() + index > 65535) || !room->Start(address, next, now, network_)) {
            rooms_.clear();
            return false;
        }
        rooms_.push_back(std::move(room));
    }
    return true;
}

void RoomSet::Update(double now) {
    for (const std::unique_ptr<Room>& room : rooms_) room->Update(now);
}

void RoomSet::Stop() {
    for (const std::unique_ptr<Room>& room : rooms_) room->Stop();
}

}  // namespace marvek
