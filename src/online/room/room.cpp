/*
 * Runs one online room on the serving side: it admits players, passes on their cars, chat and
 * paint, and moves the ball and the chickens. Update drives it all, reading the network first,
 * which leads into the handlers bound in the constructor, and then sending changes, the clock and
 * the toys. A connection starts without a player; Create asks the account service, Checked takes
 * the answer and Join makes the player. State is kept both by connection and by player id, and
 * Join and Lost keep the two in step.
 */
#include "online/room/room.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/numbers.h"

namespace marvek {

using namespace LobbyUtils;

// Gives the record's fields the names under which the car's values are shared. Some differ from
// the field: `upgrades` becomes "ustring", and `paint_shade_setup` becomes "paint_shade1_setup".
std::vector<std::pair<std::string, RoomCarValue>> CarValuesOf(const CreatePlayer& record) {
    return {
        {"id", record.id},
        {"nick", record.nick},
        {"wheels_name", record.wheels_name},
        {"ustring", record.upgrades},
        {"led_controller_mode", record.led_controlller_mode},
        {"paint_rims_setup", record.paint_rims_setup},
        {"paint_body_setup", record.paint_body_setup},
        {"paint_chrome_setup", record.paint_chrome_setup},
        {"paint_windows_setup", record.paint_windows_setup},
        {"paint_shade1_setup", record.paint_shade_setup},
        {"paint_shade2_setup", record.paint_shade2_setup},
        {"paint_neon_setup", record.paint_neon_setup},
        {"paint_racer_setup", record.paint_racer_setup},
        {"manIndex", record.manIndex},
    };
}

Room::Room(RoomSettings settings, RoomFacts facts, std::set<std::string, std::less<>> cars, RoomAccounts& accounts)
    : settings_(std::move(settings)),
      facts_(std::move(facts)),
      cars_(std::move(cars)),
      accounts_(accounts),
      server_(settings_.net),
      playerCars_(
          server_,
          [this](NetConnectionId connection) {
              // The two callbacks charge different budgets, this one the relay budget and the next
              // one the sync budget. A steady stream of poses therefore cannot use up what chat,
              // locks and bonuses draw on.
              const auto found = connections_.find(connection);
              return found != connections_.end() && !found->second.dropped && Spend(connection);
          },
          [this](NetConnectionId connection) {
              const auto found = connections_.find(connection);
              return found != connections_.end() && !found->second.dropped && SpendSync(connection);
          }),
      locks_(facts_),
      chickens_(facts_.chickens, settings_.seed),
      bonusPlaces_(facts_.bonuses),
      self_(std::make_shared<Room*>(this)) {
    if (facts_.ball) ball_.emplace(*facts_.ball);

    server_.OnConnected([this](NetConnectionId connection) { Connected(connection); });
    server_.OnLost([this](NetConnectionId connection, const std::string&) { Lost(connection); });

    Handle<CreatePlayer>([this](NetConnectionId from, CreatePlayer message) { Create(from, std::move(message)); });
    Handle<MarvekMessageToServer>(
        [this](NetConnectionId from, const MarvekMessageToServer& message) { MessageToServer(from, message); });
    Handle<PlayerNeedAllBonusPos>(
        [this](NetConnectionId from, const PlayerNeedAllBonusPos&) { Send(from, BonusPositions()); });
    Handle<PlayerGetBonusToServer>(
        [this](NetConnectionId from, const PlayerGetBonusToServer& message) { TakeBonus(from, message); });
    Handle<LockActionToServer>(
        [this](NetConnectionId from, const LockActionToServer& message) { StartLock(from, message); });
    // Status is answered to the asker alone, before it has a player too: the game asks while it connects.
    Handle<DoorGetStatusToServer>([this](NetConnectionId from, const DoorGetStatusToServer& message) {
        // An unknown door gets no answer. The player id goes back as it came, since the asker
        // compares it with its own.
        if (const std::optional<bool> opened = locks_.DoorOpened(message.doorId)) {
            Send(from,
                 DoorGetStatusToClient{.doorId = message.doorId, .playerId = message.playerId, .isOpened = *opened});
        }
    });
    Handle<LockGetStatusToServer>([this](NetConnectionId from, const LockGetStatusToServer& message) {
        if (const std::optional<int> position = locks_.Position(message.lockId)) {
            Send(from,
                 LockGetStatusToClient{.lockId = message.lockId, .actionPos = *position, .playerId = message.playerId});
        }
    });
}

// Account answers reach the room through this shared pointer. Setting it to null covers a callback
// that holds a lock on it right now; once `self_` is gone too, later locks fail.
Room::~Room() {
    *self_ = nullptr;
}

// Puts one gate before the handlers: messages from unknown or dropped connections are ignored, and
// a payload that does not decode costs the sender its connection. A handler may therefore rely on
// its connection being in `connections_`.
template <class Message, class Handler>
void Room::Handle(Handler handler) {
    server_.On(Message::kNetId, [this, handler = std::move(handler)](NetConnectionId from, std::string_view payload) {
        const auto connection = connections_.find(from);
        if (connection == connections_.end() || connection->second.dropped) return;
        Message message;
        try {
            message = DecodeFields<Message>(payload);
        } catch (const NetReadError& error) {
            Drop(from, fmt::format("message {} does not parse: {}", Message::kNetId, error.what()));
            return;
        }
        handler(from, std::move(message));
    });
}

template <class Message>
void Room::Send(NetConnectionId connection, const Message& message) {
    server_.Send(connection, Message::kNetId, EncodeFields(message));
}

template <class Message>
void Room::SendToAll(const Message& message) {
    server_.SendToAll(Message::kNetId, EncodeFields(message));
}

template <class Message>
void Room::SendToPlayers(const Message& message) {
    // Reaches only connections that have joined, while SendToAll also reaches those that are still
    // without a player.
    std::vector<NetConnectionId> connections;
    connections.reserve(players_.size());
    for (const auto& [id, player] : players_) connections.push_back(player.connection);
    server_.Send(connections, Message::kNetId, EncodeFields(message));
}

bool Room::Start(const std::string& address, std::uint16_t port, double now, std::shared_ptr<NetThread> thread) {
    if (!server_.Start(address, port, std::move(thread))) return false;
    // The toys are due at the first Update, but the first clock message waits a full interval.
    // Players who join before then get the clock from Join.
    openedAt_ = toysRan_ = nextToys_ = now_ = now;
    nextClock_ = now + kClockInterval;
    return true;
}

void Room::Stop() {
    if (!server_.Running()) return;
    LogInfo("room {}: stops", settings_.name);
    // The notice has to go out before the server stops, while there are still connections to carry
    // it.
    SendToAll(ServerStopping{.messageEN = kStopEN, .messageRU = kStopRU});
    if (listed_) accounts_.RemoveRoom();
    listed_ = false;
    server_.Stop();
    playerCars_.Clear();
    connections_.clear();
    players_.clear();
    carPositions_.clear();
}

void Room::Update(double now) {
    if (!server_.Running()) return;
    // The room's time never runs backwards: an earlier `now` leaves the last one standing, so
    // budgets and waits see no negative span.
    now_ = std::max(now_, now);
    if (!listed_) {
        accounts_.AddRoom(server_.Port());
        listed_ = true;
    }
    // The locks are brought up to the present before messages are read, so that a request to
    // switch one meets its current state.
    locks_.Step(now_);
    const bool heard = server_.Poll();
    // The server may have stopped during the poll, and then nothing below may run.
    if (!server_.Running()) return;
    // Cars move, and the room's copies of their values change, only by what the players send.
    bool moved = false;
    if (heard) {
        // The new positions are stored before the toys run, so the ball and the chickens meet the
        // cars where they are now.
        for (const auto& [id, position] : playerCars_.Moved()) {
            SetCarPosition(id, position);
            moved = true;
        }
        playerCars_.SendChanges();
    }
    if (now_ >= nextClock_) {
        SendToPlayers(SetRoomTime{.roomTime = RoomTime(now_)});
        // Counted from the planned time, so small delays do not add up. After a long stall it
        // falls back to the present, which avoids a burst of missed messages. With an interval of
        // 10, a message planned for 20 and sent at 20.3 is followed by 30, but one sent at 47 sets
        // the next time to 47.
        nextClock_ = std::max(nextClock_ + kClockInterval, now_);
    }
    // The players' poses come once an interval, though each a frame of its game late or early: when they come, the
    // toys may run up to an interval early, and then wait for them up to half as long again.
    const bool withCars = moved && now_ >= nextToys_ - kToyInterval;
    if (withCars || now_ >= nextToys_) {
        // After a stall the toys move by a quarter of a second at most, not by one huge step; the
        // rest of the time is lost to them.
        RunToys(static_cast<float>(std::clamp(now_ - toysRan_, 0.0, 0.25)));
        toysRan_ = now_;
        // With an interval of 0.1 and the toys due at 5.00, poses that come at 4.93 run them at
        // once and move the due time to 4.93 + 0.15 = 5.08. Without poses they run at 5.00 and are
        // next due at 5.10.
        nextToys_ = withCars ? now_ + 1.5 * kToyInterval : std::max(nextToys_ + kToyInterval, now_);
    }
}

void Room::Drop(NetConnectionId connection, std::string_view why) {
    const auto found = connections_.find(connection);
    if (found == connections_.end() || found->second.dropped) return;
    // The entry stays until Lost removes it. Until then this flag turns away further messages and
    // a late account answer, and makes a second Drop do nothing.
    found->second.dropped = true;
    LogInfo("room {}: drops connection {}: {}", settings_.name, connection, why);
    server_.Disconnect(connection);
}

bool Room::Spend(NetConnectionId connection) {
    return Spend(connection, &Connection::relay, kRelayBurst, kRelayRate, "it sends more than the room passes on");
}

bool Room::SpendSync(NetConnectionId connection) {
    return Spend(connection, &Connection::sync, kSyncBurst, kSyncRate,
                 "it sends its car's poses and values faster than the room passes them on");
}

bool Room::Spend(NetConnectionId connection, Budget Connection::*budget, int burst, double rate, std::string_view why) {
    // A budget refills with time up to `burst`, and each message costs 1. With a rate of 5 a
    // second, an empty budget holds 2 after 0.4 s. Running out drops the connection, not just the
    // message. The connection has to be known, since `at` throws otherwise.
    Budget& state = connections_.at(connection).*budget;
    state.left = std::min<double>(burst, state.left + (now_ - state.time) * rate);
    state.time = now_;
    if (state.left < 1) {
        Drop(connection, why);
        return false;
    }
    state.left -= 1;
    return true;
}

const RoomPlayer* Room::PlayerOf(NetConnectionId connection) const {
    const auto found = connections_.find(connection);
    // A connection's player is 0 until Join sets it, so null means that it has not joined. The
    // pointer leads into `players_` and holds only until that player is erased.
    if (found == connections_.end() || found->second.player == 0) return nullptr;
    const auto player = players_.find(found->second.player);
    return player == players_.end() ? nullptr : &player->second;
}

void Room::Connected(NetConnectionId connection) {
    // Both budgets begin full and at the present time, so the first refill does not count from
    // zero.
    connections_[connection] =
        Connection{.relay = {.left = kRelayBurst, .time = now_}, .sync = {.left = kSyncBurst, .time = now_}};
}

void Room::Lost(NetConnectionId connection) {
    const auto found = connections_.find(connection);
    int id = 0;
    if (found != connections_.end()) {
        id = found->second.player;
        connections_.erase(found);
    }
    playerCars_.Lost(connection);
    if (const auto player = players_.find(id); player != players_.end()) {
        LogInfo("room {}: player {} has left", settings_.name, id);
        // The player is moved out and erased before anyone is told, so the callbacks and the
        // reported count already see the room without them.
        const RoomPlayer gone = std::move(player->second);
        players_.erase(player);
        carPositions_.erase(id);
        for (const auto& left : left_) left(gone);
        accounts_.ReportPlayers(static_cast<int>(players_.size()));
    }
    // A connection that never had a player leaves as player 0, which no game has.
    SendToAll(PlayerLeaveRoom{.playerId = id});
}

// Gives the reason to turn a player away, or nothing if they may join. It is asked twice, before
// the account check and after it, because others may have joined in between.
std::optional<std::string> Room::Refusal(NetConnectionId connection, const CreatePlayer& record) const {
    if (record.id <= 0) return fmt::format("{} is no account's id", record.id);
    if (players_.contains(record.id)) return fmt::format("player {} is in the room already", record.id);
    // Joins that are still being checked count as taken places: with room for 8, 6 players and 2
    // others in checking, the next one is refused. The connection that asks is left out of the
    // count.
    int checking = 0;
    for (const auto& [other, state] : connections_) {
        if (other == connection || !state.checking) continue;
        if (state.checkingId == record.id) return fmt::format("player {} is joining already", record.id);
        ++checking;
    }
    if (!cars_.contains(record.template_name.value_or(""))) {
        return fmt::format("there is no car \"{:.40}\"", record.template_name.value_or(""));
    }
    if (static_cast<int>(players_.size()) + checking >= settings_.maxPlayers) return std::string("the room is full");
    return std::nullopt;
}

void Room::Create(NetConnectionId connection, CreatePlayer record) {
    Connection& state = connections_.at(connection);
    // A position that is not finite is ignored without a drop, and the connection may ask again.
    if (!IsFinite(record.pos)) return;
    if (state.checking || state.player != 0) return Drop(connection, "it asks for a second player");
    if (const std::optional<std::string> refusal = Refusal(connection, record)) {
        return Drop(connection, fmt::format("refused: {}", *refusal));
    }
    // Set before the account service is asked, so that a second request meanwhile is refused above
    // and the id counts as joining for other connections.
    state.checking = true;
    state.checkingId = record.id;
    // The password is taken out of the record before the record goes into the callback, so the
    // player's stored record holds none.
    std::string password = std::exchange(record.password, std::nullopt).value_or("");
    const std::string nick = record.nick.value_or("");
    const int id = record.id;
    // The id and the nick were copied out above because the record is moved within this same
    // argument list, whose order of evaluation is not fixed. The weak pointer lets the answer come
    // after the room is gone.
    accounts_.CheckPlayer(id, nick, password,
                          [self = std::weak_ptr<Room*>(self_), connection, record = std::move(record)](bool accepted) {
                              const auto room = self.lock();
                              if (room && *room) (*room)->Checked(connection, record, accepted);
                          });
}

void Room::Checked(NetConnectionId connection, CreatePlayer record, bool accepted) {
    // The connection may have been lost or dropped while the answer was awaited, and then the
    // answer has no one to go to.
    const auto found = connections_.find(connection);
    if (found == connections_.end() || found->second.dropped) return;
    found->second.checking = false;
    if (!accepted) {
        return Drop(connection, fmt::format("refused: the account service does not vouch for player {}", record.id));
    }
    if (const std::optional<std::string> refusal = Refusal(connection, record)) {
        return Drop(connection, fmt::format("refused: {}", *refusal));
    }
    Join(connection, std::move(record));
}

void Room::Join(NetConnectionId connection, CreatePlayer record) {
    const int id = record.id;
    RoomPlayer& player = players_[id];
    player = RoomPlayer{.connection = connection, .id = id, .nick = record.nick.value_or(""), .record = record};
    player.values = CarValuesOf(player.record);
    // From here on PlayerOf finds the player, which opens chat, paint, bonuses and locks to the
    // connection.
    connections_.at(connection).player = id;
    carPositions_[id] = record.pos;
    LogInfo("room {}: player {} \"{:.64}\" joins with {:.40}", settings_.name, id, player.nick,
            record.template_name.value_or(""));
    playerCars_.Add(connection, id, record.template_name.value_or(""), CarValuesByName(player.values), record.pos);
    for (const auto& joined : joined_) joined(player);
    // The newcomer gets the clock and the ball's place at once instead of waiting for the next
    // round of them.
    Send(connection, SetRoomTime{.roomTime = RoomTime(now_)});
    if (ball_) {
        const Vec3 ball = ball_->Position();
        Send(connection, BallPosToClient{.x = ball.x, .y = ball.y, .z = ball.z});
    }
    accounts_.ReportPlayers(static_cast<int>(players_.size()));
}

void Room::MessageToServer(NetConnectionId connection, const MarvekMessageToServer& message) {
    const RoomPlayer* player = PlayerOf(connection);
    if (!player || !message.value) return;
    switch (message.messsageKind) {
        case MessageToServerKind::ClientSendChatMessageToServer:
            // The line goes out under the id that the room has for this connection; the ClientId
            // in the message is not looked at.
            if (!Spend(connection)) return;
            SendToAll(MarvekMessageToClient{.messsageKind = MessageToClientKind::RetranslateClientChatMessage,
                                            .ClientId = player->id,
                                            .value = message.value});
            return;
        case MessageToServerKind::ClientNeedPaintSettings: {
            // To the owner of the car asked about, who answers everyone.
            const auto owner = players_.find(message.ClientId);
            // The charge stands last, so a question that has no owner or no part number costs
            // nothing.
            if (owner == players_.end() || !ParseInt(*message.value) || !Spend(connection)) return;
            Send(owner->second.connection,
                 MarvekMessageToClient{.messsageKind = MessageToClientKind::SendPaintSettingsToServer,
                                       .ClientId = message.ClientId,
                                       .value = message.value});
            return;
        }
        case MessageToServerKind::ClientSendPaintSettings:
            // A car's paint comes from its own player alone.
            if (message.ClientId != player->id || !Spend(connection)) return;
            for (const auto& [id, other] : players_) {
                // The sender has these settings already, so they go to the other players only.
                if (other.connection == connection) continue;
                Send(other.connection,
                     MarvekMessageToClient{.messsageKind = MessageToClientKind::SendPaintSettingsToClient,
                                           .ClientId = player->id,
                                           .value = message.value});
            }
            return;
        default:
            return;
    }
}

void Room::TakeBonus(NetConnectionId connection, const PlayerGetBonusToServer& message) {
    if (!PlayerOf(connection)) return;
    // Bonuses count from 1 in messages and from 0 here, so number 3 is index 2. The announcement
    // below keeps the number as it came.
    const int bonus = message.bonusNumber - 1;
    if (bonus < 0 || bonus >= static_cast<int>(bonusPlaces_.size())) return;
    const int place = message.newBonusPos;
    if (place < 0 || place >= static_cast<int>(facts_.places.size())) return;
    for (int other = 0; other < static_cast<int>(bonusPlaces_.size()); ++other) {
        // Two bonuses may not share a place. With places {4, 7, 2}, moving bonus 1 to 7 is
        // ignored, while moving it to 5 gives {5, 7, 2}.
        if (other != bonus && bonusPlaces_[other] == place) return;
    }
    if (!Spend(connection)) return;
    bonusPlaces_[bonus] = place;
    SendToAll(PlayerGetBonusToClients{.bonusNumber = message.bonusNumber, .newBonusPos = place});
}

void Room::StartLock(NetConnectionId connection, const LockActionToServer& message) {
    const RoomPlayer* player = PlayerOf(connection);
    // The charge comes before the lock is asked, so a switch that the lock turns down costs as
    // much as one that works.
    if (!player || !Spend(connection)) return;
    if (!locks_.Switch(message.lockId, message.actionPos, now_)) return;
    SendToAll(
        LockActionToClient{.lockId = message.lockId, .actionPos = message.actionPos, .excludePlayerId = player->id});
}

LobbyUtils::AllBonusPos Room::BonusPositions() const {
    const auto at = [this](std::size_t bonus) {
        // The message has three fixed fields, so a map with fewer bonuses fills the rest with the
        // zero position.
        return bonus < bonusPlaces_.size() ? facts_.places[bonusPlaces_[bonus]] : Vec3(0);
    };
    return {.pos1 = at(0), .pos2 = at(1), .pos3 = at(2)};
}

void Room::SetCarPosition(int playerId, Vec3 position) {
    // Only players in the room have a position, so a late pose cannot bring back an entry that
    // Lost has erased.
    if (!IsFinite(position) || !players_.contains(playerId)) return;
    carPositions_[playerId] = position;
}

std::vector<RoomCar> Room::Cars() const {
    std::vector<RoomCar> cars;
    for (const auto& [id, position] : carPositions_) cars.push_back({.playerId = id, .position = position});
    return cars;
}

std::optional<Vec3> Room::BallPosition() const {
    if (!ball_) return std::nullopt;
    return ball_->Position();
}

void Room::RunToys(float delta) {
    const std::vector<RoomCar> cars = Cars();
    if (ball_) {
        // The ball and the chickens are stepped with the same list of cars, taken once at the
        // start.
        ball_->Step(cars, delta);
        const Vec3 ball = ball_->Position();
        SendToPlayers(BallPosToClient{.x = ball.x, .y = ball.y, .z = ball.z});
    }
    if (chickens_.Chickens().empty()) return;
    const std::vector<RoomChickens::Hit> hits = chickens_.Step(cars, now_, delta);
    for (const RoomChickens::Chicken& chicken : chickens_.Chickens()) {
        // The id travels as one byte, so chicken ids have to stay below 256.
        SendToPlayers(ChickenPosToClient{.id = static_cast<std::uint8_t>(chicken.id),
                                         .x = chicken.position.x,
                                         .y = chicken.position.y,
                                         .z = chicken.position.z,
                                         .a = chicken.yaw});
    }
    // The hits follow the positions of the same step, so a client has the chicken's new place
    // before it hears of the hit.
    for (const RoomChickens::Hit& hit : hits) {
        SendToAll(PlayerHitChicken{
            .pos = hit.position, .playerId = hit.playerId, .bonus = RoomChickens::kStars, .chickenId = hit.chickenId});
    }
}

}  // namespace marvek
