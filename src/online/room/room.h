#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/server.h"
#include "online/messages/lobby_utils.h"
#include "online/room/room_cars.h"
#include "online/room/room_facts.h"
#include "online/room/room_locks.h"
#include "online/room/room_toys.h"

namespace marvek {

/// What a room asks of the account service that lists it. Answers come on the room's thread, in a later update.
class RoomAccounts {
public:
    virtual ~RoomAccounts() = default;

    /// Whether `password` is the password of account `id` named `nick`, which may play. The password is the
    /// player's own: it goes no further than the check, and neither side logs or keeps it.
    virtual void CheckPlayer(int id, const std::string& nick, const std::string& password,
                             std::function<void(bool accepted)> done) = 0;
    /// The room's number of players has changed.
    virtual void ReportPlayers(int players) = 0;
    /// The room is open, or closing: it joins the list, or leaves it.
    virtual void AddRoom(std::uint16_t port) = 0;
    virtual void RemoveRoom() = 0;
};

struct RoomSettings {
    std::string name;
    int maxPlayers = 10;
    int gameStyle = 0;     ///< the game style that the room was made with, 0 to 3
    double startTime = 0;  ///< the room clock when the room opens, s
    NetSettings net;
    std::uint64_t seed = 1;  ///< of the chickens' wandering
};

/// A player that the account service has vouched for.
struct RoomPlayer {
    NetConnectionId connection = 0;
    int id = 0;
    std::string nick;
    /// As it came, without the password.
    LobbyUtils::CreatePlayer record;
    /// The car's starting values, by the names of the car's synchronised values.
    std::vector<std::pair<std::string, RoomCarValue>> values;
};

/// The car's values that a `CreatePlayer` fills: its fields and the car's values come in different orders, the
/// shade goes to the first shade's value, and the ambient-occlusion paint, which the car has no value for, is dropped.
std::vector<std::pair<std::string, RoomCarValue>> CarValuesOf(const LobbyUtils::CreatePlayer& record);

/// One room on one port: the players' accounts and cars, chat, the room clock, bonuses, doors and locks, the ball
/// and the chickens. All of it runs on the thread that calls `Update`.
class Room {
public:
    /// `cars` are the car templates that a player may bring.
    Room(RoomSettings settings, RoomFacts facts, std::set<std::string, std::less<>> cars, RoomAccounts& accounts);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    /// Listens, port 0 letting the system choose; false when it cannot. It joins the account service's list at its
    /// first update, so that a room given up before it serves is never listed.
    bool Start(const std::string& address, std::uint16_t port, double now, std::shared_ptr<NetThread> thread = nullptr);
    /// Tells every player that the room stops, leaves the list and closes every connection.
    void Stop();
    bool Running() const { return server_.Running(); }
    std::uint16_t Port() const { return server_.Port(); }
    const RoomSettings& Settings() const { return settings_; }

    /// Handles what has arrived and runs what is due at `now`, s, on a clock that only goes forward.
    void Update(double now);

    /// Where a client of this process, a host's own, connects.
    NetServer& Server() { return server_; }
    /// The room's networked objects, the players' cars: a host's own client runs its commands here.
    NetObjectServer& Objects() { return playerCars_.Objects(); }
    /// A player's car's values as the room holds them; none for a player without a car.
    const NetPlayerValues* CarValues(int playerId) const { return playerCars_.Values(playerId); }

    const std::map<int, RoomPlayer>& Players() const { return players_; }
    double RoomTime(double now) const { return settings_.startTime + (now - openedAt_); }

    /// Where a player's car is: its owner's poses feed this; until they come, a car stands where its player asked it
    /// to appear. Not finite, or for no player: ignored.
    void SetCarPosition(int playerId, Vec3 position);
    std::vector<RoomCar> Cars() const;

    /// A player was accepted (its car is made for everyone) or has gone (its car is gone). Each call adds an action;
    /// they run in that order.
    void OnJoined(std::function<void(const RoomPlayer&)> action) { joined_.push_back(std::move(action)); }
    void OnLeft(std::function<void(const RoomPlayer&)> action) { left_.push_back(std::move(action)); }

    std::optional<Vec3> BallPosition() const;
    const RoomLocks& Locks() const { return locks_; }
    const RoomChickens& Chickens() const { return chickens_; }

    static constexpr double kClockInterval = 10;  ///< s between `SetRoomTime` to all
    /// s between the ball's and chickens' poses: they leave with the poses of the players' cars when they come, so
    /// that a player's writes of an interval are one.
    static constexpr double kToyInterval = 1.0 / 20;
    static constexpr int kRelayBurst = 40;    ///< messages that a peer may have relayed at once...
    static constexpr double kRelayRate = 20;  ///< ...and a second after that
    /// A car's poses and values, which its owner sends 20 times a second each: what may come at once, room for
    /// a stall of a few seconds, and a second after that.
    static constexpr int kSyncBurst = 200;
    static constexpr double kSyncRate = 60;
    inline static const std::string kStopEN = "The server is stopped.";
    inline static const std::string kStopRU = "Сервер остановлен.";

private:
    /// Messages that a peer may still have passed on, refilled as time goes.
    struct Budget {
        double left = 0;
        double time = 0;  ///< of the last refill
    };

    struct Connection {
        bool checking = false;  ///< its `CreatePlayer` is with the account service
        int checkingId = 0;
        bool dropped = false;
        int player = 0;  ///< once accepted
        Budget relay{.left = kRelayBurst};
        Budget sync{.left = kSyncBurst};
    };

    template <class Message, class Handler>
    void Handle(Handler handler);
    template <class Message>
    void Send(NetConnectionId connection, const Message& message);
    /// To every connection, or to the players that it has taken in.
    template <class Message>
    void SendToAll(const Message& message);
    template <class Message>
    void SendToPlayers(const Message& message);

    /// Drops a peer that misbehaves, with one line in the log.
    void Drop(NetConnectionId connection, std::string_view why);
    /// Counts a message that the room passes on to everyone; a peer beyond its budget is dropped. True when it may go.
    bool Spend(NetConnectionId connection);
    /// The same for a car's poses and values, which have a budget of their own.
    bool SpendSync(NetConnectionId connection);
    bool Spend(NetConnectionId connection, Budget Connection::*budget, int burst, double rate, std::string_view why);
    /// The player of a connection, or nothing.
    const RoomPlayer* PlayerOf(NetConnectionId connection) const;

    void Connected(NetConnectionId connection);
    void Lost(NetConnectionId connection);
    void Create(NetConnectionId connection, LobbyUtils::CreatePlayer record);
    void Checked(NetConnectionId connection, LobbyUtils::CreatePlayer record, bool accepted);
    /// Why a player may not join now; nothing when it may.
    std::optional<std::string> Refusal(NetConnectionId connection, const LobbyUtils::CreatePlayer& record) const;
    void Join(NetConnectionId connection, LobbyUtils::CreatePlayer record);
    void MessageToServer(NetConnectionId connection, const LobbyUtils::MarvekMessageToServer& message);
    void TakeBonus(NetConnectionId connection, const LobbyUtils::PlayerGetBonusToServer& message);
    void StartLock(NetConnectionId connection, const LobbyUtils::LockActionToServer& message);
    void RunToys(float delta);
    LobbyUtils::AllBonusPos BonusPositions() const;

    RoomSettings settings_;
    RoomFacts facts_;
    std::set<std::string, std::less<>> cars_;
    RoomAccounts& accounts_;
    NetServer server_;
    RoomCars playerCars_;
    RoomLocks locks_;
    std::optional<RoomRollingBall> ball_;
    RoomChickens chickens_;
    std::vector<int> bonusPlaces_;

    std::map<NetConnectionId, Connection> connections_;
    std::map<int, RoomPlayer> players_;
    std::map<int, Vec3> carPositions_;
    std::vector<std::function<void(const RoomPlayer&)>> joined_, left_;

    bool listed_ = false;
    double now_ = 0;
    double openedAt_ = 0;
    double nextClock_ = 0;
    double nextToys_ = 0;
    double toysRan_ = 0;
    /// Outlives the room in the account service's answers, which find it gone.
    std::shared_ptr<Room*> self_;
};

}  // namespace marvek
