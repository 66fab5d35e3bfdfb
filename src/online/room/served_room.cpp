/*
 * Serves one room at a time for a game. `Start` gathers the map's facts and the account service,
 * builds the room and keeps it only once it listens; `Poll` then drives it, and `Stop` takes it
 * down.
 */
#include "online/room/served_room.h"

#include "engine/core/log.h"

namespace marvek {

ServedRoom::ServedRoom(RoomServing serving) : serving_(std::move(serving)) {}

ServedRoom::~ServedRoom() {
    Stop();
}

// `begin_` is not reset by `Start`, so the clock runs on from one room to the next.
double ServedRoom::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
}

bool ServedRoom::Start(const RoomHosting::Room& room) {
    // The old room goes first, so a failed start leaves none served.
    Stop();
    std::optional<RoomFacts> facts = serving_.facts ? serving_.facts(room.map) : std::nullopt;
    if (!facts) {
        LogWarning("no room can be served on the map \"{}\"", room.map);
        return false;
    }
    std::unique_ptr<RoomAccounts> accounts = serving_.accounts ? serving_.accounts(room) : nullptr;
    if (!accounts) {
        LogWarning("a room served here has no account service to check its players");
        return false;
    }
    RoomSettings settings{
        .name = room.name,
        .maxPlayers = room.maxPlayers,
        .gameStyle = room.gameStyle,
        .net = {.version = serving_.version},
        .seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    // The room gets the accounts by reference, so they must outlive it. `Stop` therefore resets
    // the room before them.
    auto served = std::make_unique<marvek::Room>(std::move(settings), std::move(*facts), serving_.cars, *accounts);
    if (!served->Start(room.address, room.port, Now())) {
        LogWarning("the room \"{}\" cannot listen on {}:{}", room.name, room.address, room.port);
        return false;
    }
    served->OnJoined([this](const RoomPlayer& player) {
        // Looked up at the time of the call, so `OnPlayers` may also be called after `Start`.
        if (joined_) joined_(player.id, player.connection, player.nick);
    });
    served->OnLeft([this](const RoomPlayer& player) {
        if (left_) left_(player.id, player.connection);
    });
    accounts_ = std::move(accounts);
    room_ = std::move(served);
    return true;
}

void ServedRoom::Stop() {
    if (room_) room_->Stop();
    room_.reset();
    accounts_.reset();
}

void ServedRoom::Poll() {
    if (room_) room_->Update(Now());
}

// The reference changes with `Start` and `Stop`, so fetch it anew after either.
NetServer& ServedRoom::Server() {
    return room_ ? room_->Server() : idle_;
}

NetObjectServer* ServedRoom::Objects() {
    return room_ ? &room_->Objects() : nullptr;
}

void ServedRoom::OnPlayers(Joined joined, Left left) {
    joined_ = std::move(joined);
    left_ = std::move(left);
}

}  // namespace marvek
