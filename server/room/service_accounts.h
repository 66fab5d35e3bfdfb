#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/http/http.h"
#include "online/messages/game_data.h"
#include "online/room/room.h"

namespace marvek::room {

/// A room as the account service lists it.
struct ListedRoom {
    std::string address;  ///< where players connect
    std::string name;
    int maxPlayers = 10;
    int map = 0;
    std::string password;  ///< of the room, empty for an open one
    int version = 0;
};

/// The account service over HTTP, for one room: it lists the room, reports its players every 10 s (and lists it
/// again when the service has dropped it), checks each player's account and removes the room when it stops.
class ServiceAccounts final : public RoomAccounts {
public:
    ServiceAccounts(Http& http, ServiceLink link, ListedRoom room);

    void CheckPlayer(int id, const std::string& nick, const std::string& password,
                     std::function<void(bool accepted)> done) override;
    void ReportPlayers(int players) override;
    void AddRoom(std::uint16_t port) override;
    void RemoveRoom() override;

    /// Runs the answers that have come and reports when it is time; `now` in seconds.
    void Update(double now);
    /// Requests that have no answer yet.
    bool Waiting() const { return !calls_.empty(); }

    static constexpr double kReportInterval = 10;  ///< s

private:
    struct Call {
        HttpCall call;
        std::function<void(const HttpOutcome&)> done;
    };

    void Post(std::string path, std::vector<HttpField> fields, std::function<void(const HttpOutcome&)> done = {});
    void Report();

    Http& http_;
    ServiceLink link_;
    ListedRoom room_;
    std::uint16_t port_ = 0;
    bool listed_ = false;
    int players_ = 0;
    double now_ = 0;
    double nextReport_ = 0;
    std::vector<Call> calls_;
};

/// Whether a reply says yes.
bool Accepted(const HttpOutcome& outcome);

}  // namespace marvek::room
