#include "bot_crowd.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <thread>

#include <fmt/core.h>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/rotation.h"
#include "engine/net/client.h"
#include "engine/net/object_client.h"
#include "online/messages/byte_utils.h"
#include "online/messages/lobby_utils.h"
#include "online/messages/net_player.h"

namespace marvek::bot {
namespace {

using namespace LobbyUtils;
using namespace NetPlayerCalls;

using Clock = std::chrono::steady_clock;

/// Between rounds of the bots' polls: short, as it delays every message that they hear.
constexpr auto kRoundTime = std::chrono::milliseconds(1);
/// Between the bots' frames, in which they drive and show the others, s: a game's.
constexpr double kFrameTime = 1.0 / 60;
/// How often the game sends its wheels' poses, s.
constexpr double kWheelInterval = 0.25;
/// A shown car is judged once it has been shown this long, s, so that its first poses have come.
constexpr double kSettled = 1.0;
/// The owner's pose that a shown car is judged against: this much earlier, s.
constexpr double kShownDelay = 0.1;
/// A stretch of samples of a shown car whose error is beyond this is told in the log, at its worst and with what went
/// on then, m.
constexpr double kToldError = 0.5;
constexpr double kFarError = 1.5;
/// The most stretches told, so that a bad network does not fill the disk.
constexpr int kMostTold = 2000;
/// How near a place a bonus counts as standing on it, m.
constexpr float kOnPlace = 1.5f;
constexpr float kCircleRadius = 25;
/// How a car drives: the most sideways pull its tyres hold, m/s^2, how hard it brakes and speeds up, m/s^2, the
/// tightest circle it turns, m, and how slowly it rounds a place where its way turns back on itself, m/s.
constexpr float kGrip = 6;
constexpr float kBraking = 6;
constexpr float kSpeedingUp = 3;
constexpr float kTightest = 1;
constexpr float kSlowest = 3;
/// How near a place the car has reached it, m: the width of its tightest circle, so that it never circles a place
/// that lies within that circle at a crawl.
constexpr float kReached = 2;
constexpr float kCrawl = 2;
/// A turn at a place beyond this is told with the stretches far off, degrees.
constexpr float kTurn = 10;
/// What the hostile bot writes in its chat, by which the others know its lines.
constexpr std::string_view kHostileChat = "bot-mischief";

/// The sideways pull on a car whose velocity turned from `was` to `is`, level, in `seconds`, m/s^2; none across a
/// gap too long to tell or at a crawl.
float SidePull(const Vec3& was, const Vec3& is, double seconds) {
    const Vec3 from(was.x, 0, was.z), to(is.x, 0, is.z);
    const float speeds = Length(from) * Length(to);
    if (seconds <= 0 || seconds > 0.5 || std::min(Length(from), Length(to)) < 1) return 0;
    const float turn = std::acos(std::clamp(glm::dot(from, to) / speeds, -1.0f, 1.0f));
    return turn * (Length(from) + Length(to)) / 2 / static_cast<float>(seconds);
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::min(rank, values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

/// What a bot has seen that a sound server never lets reach a player, counted and logged once for each kind.
struct Oddities {
    void Note(int bot, std::string_view what) {
        ++count;
        said.Warn("bot {}: {}", bot, what);
    }

    int count = 0;
    WarningOnce said;
};

/// A car of the room as a bot holds it.
class BotCar final : public NetSyncBehaviour<NetPlayerFields>, public NetBody {
public:
    BotCar(Oddities& odd, int bot) : odd(odd), bot(bot) {}

    NetBodyPose CurrentPose() const override { return pose; }
    void ShowPose(const NetBodyPose& shown) override { this->shown = shown; }

    void OnClientCall(std::uint16_t call, NetReader& arguments) override {
        const std::string_view bytes = arguments.ReadBytes(arguments.BytesLeft());
        const int owner = values.Get<&NetPlayerValues::id>();
        // Wheels and paint of a car come from its own player alone.
        if (call == RpcInstallWheelsRemotely::kCallId) {
            if (DecodeFields<RpcInstallWheelsRemotely>(bytes).id != owner) odd.Note(bot, "another's wheels on a car");
        } else if (call == ClientGetPaintSettings::kCallId) {
            if (DecodeFields<ClientGetPaintSettings>(bytes).aboutClientId != owner)
                odd.Note(bot, "another's paint on a car");
        }
    }

    NetBodyPose pose;
    std::optional<NetBodyPose> shown;
    Oddities& odd;  ///< the bot's
    int bot;
    // Of another's car, as this bot has shown it.
    double firstShown = -1;
    std::optional<NetBodyPose> lastShown;
    double lastShownAt = 0;
    int spawnedId = 0;
    // The newest pose heard of it: when it came off the network, its owner's moment, and how long nothing of it
    // had come before.
    double heardAt = -1;
    double heardTime = 0;
    double heardAfter = 0;
    Vec3 heardVelocity{0};
    /// Samples of it in a row that were off by more than `kToldError`.
    struct FarStretch {
        double from = 0;
        int samples = 0;
        double worst = 0;
        std::string what;  ///< what went on at the worst
    };
    std::optional<FarStretch> far;
};

class BotRole final : public NetObjectRole {
public:
    BotRole(const std::vector<std::string>& cars, int bot) : cars_(cars), bot_(bot) {}

    std::optional<NetSpawned> Spawn(const NetSpawnRequest& request) override {
        if (std::ranges::find(cars_, request.templateName) == cars_.end()) return std::nullopt;
        auto& car = cars[request.object] = std::make_unique<BotCar>(odd, bot_);
        if (request.owned) own = request.object;
        return NetSpawned{.behaviours = {car.get()}, .body = car.get()};
    }
    void Despawn(NetObjectId object) override {
        cars.erase(object);
        if (object == own) own = 0;
    }

    BotCar* Own() {
        const auto found = cars.find(own);
        return found == cars.end() ? nullptr : found->second.get();
    }
    /// The object of player `id`'s car, 0 for none.
    NetObjectId ObjectOf(int id) const {
        for (const auto& [object, car] : cars) {
            if (car->values.Get<&NetPlayerValues::id>() == id) return object;
        }
        return 0;
    }

    std::map<NetObjectId, std::unique_ptr<BotCar>> cars;
    NetObjectId own = 0;
    Oddities odd;

private:
    const std::vector<std::string>& cars_;
    int bot_;
};

class Crowd;

/// One player: a connection of the room layer, its car driving round the map, chat and bonuses; a hostile one
/// tries what no game does.
class Bot {
public:
    /// The `index`-th bot of the `room`-th room.
    Bot(Crowd& crowd, int room, int index, BotAccount account, bool hostile);

    void Connect();
    void Poll() { client_.Poll(); }
    void Step(double now, double delta);
    /// When its last step was.
    double SteppedAt() const { return stepped_; }
    void Judge(double now);
    /// A sample of the error of `car`'s shown pose, whose owner is `owner`.
    void Note(BotCar& car, const Bot& owner, double error, double now);
    /// Tells the car's stretch of samples far off, if it has one, and ends it.
    void Tell(BotCar& car, double now);
    void Stop() { objects_.Stop(); }
    BotOutcome Outcome();

    int Id() const { return account_.id; }
    bool Hostile() const { return hostile_; }
    bool Joined() const { return role_.cars.contains(role_.own); }
    bool Honest() const { return !hostile_; }
    /// Where its car was at `time`, by its own record of the last seconds.
    std::optional<Vec3> PositionAt(double time) const;
    /// Its car's last turn of its way at a place, before `time`: when, and by how many degrees; none in the last
    /// seconds.
    std::optional<std::pair<double, float>> TurnBefore(double time) const;
    std::uint64_t SentBytes() const { return client_.SentBytes(); }
    std::uint64_t ReceivedBytes() const { return client_.ReceivedBytes(); }
    bool EverJoined() const { return joins_ > 0; }

private:
    template <NetMessage Message>
    void Send(const Message& message) {
        client_.Send(Message::kNetId, EncodeFields(message));
    }
    void Listen();
    void OnJoined(double now);
    void Drive(double delta);
    void ChooseTarget();
    int ChoosePlace(int from);
    void TakeBonus(int place);
    void SendWheels();
    /// The hostile bot's next trick, when it is due.
    void Mischief(double now);
    /// A trick that the server turns away, and the bot stays.
    void Harmless(int trick, double now);
    /// A trick that should end the connection; its name.
    std::string DropTrick(int trick);
    static constexpr int kHarmlessTricks = 6;
    static constexpr int kDropTricks = 10;
    int VictimId() const;

    Crowd& crowd_;
    int room_;
    int index_;
    BotAccount account_;
    bool hostile_;
    Random random_;
    NetClient client_;
    BotRole role_;
    NetObjectClient objects_;

    Vec3 position_{0};
    Vec3 velocity_{0};
    float heading_ = 0;  ///< degrees about the up axis
    float speed_ = 0;
    float yawRate_ = 0;  ///< radians a second
    double stepped_ = 0;
    int target_ = -1;
    int next_ = -1;  ///< the place after the target, so that the car slows for the turn there
    float circle_ = 0;
    std::array<int, 3> bonusPlaces_{-1, -1, -1};
    std::deque<std::pair<double, Vec3>> track_;
    std::deque<std::pair<double, float>> turns_;  ///< when its car turned at a place, and by how many degrees

    bool wasJoined_ = false;
    int joins_ = 0;
    bool dropped_ = false;
    double nextChat_ = 0;
    double nextWheels_ = 0;
    int laps_ = 0;
    int chatHeard_ = 0;
    int bonusesMoved_ = 0;

    // The hostile bot's round of tricks.
    int trick_ = 0;
    int dropTrick_ = 0;
    double nextTrick_ = 0;
    double reconnectAt_ = -1;
    std::string lastDropTrick_;
    bool spoilPose_ = false;
    std::vector<std::string> survived_;
};

class Crowd {
public:
    Crowd(const CrowdSettings& settings, const std::vector<BotAccount>& accounts) : settings(settings) {
        const std::size_t rooms = static_cast<std::size_t>(std::max(settings.rooms, 1));
        const std::size_t perRoom = std::max<std::size_t>(accounts.size() / rooms, 1);
        for (std::size_t index = 0; index < accounts.size(); ++index) {
            const bool hostile = settings.hostile && index == 0;
            bots.push_back(std::make_unique<Bot>(*this, static_cast<int>(std::min(index / perRoom, rooms - 1)),
                                                 static_cast<int>(index % perRoom), accounts[index], hostile));
        }
    }

    double Now() const { return Seconds(Clock::now()); }
    double Seconds(Clock::time_point moment) const { return std::chrono::duration<double>(moment - begin).count(); }

    Bot* Find(int id) {
        for (const auto& bot : bots) {
            if (bot->Id() == id) return bot.get();
        }
        return nullptr;
    }

    CrowdReport Run();

    const CrowdSettings& settings;
    const Clock::time_point begin = Clock::now();
    std::vector<std::unique_ptr<Bot>> bots;
    std::vector<double> relays;  ///< s
    std::vector<double> errors;  ///< m
    std::vector<double> errorsWithoutStalls;
    int jumps = 0;
    float sidePull = 0;  ///< m/s^2
    int overHalfMetre = 0;
    int overMetreAndHalf = 0;
    int told = 0;
    /// The bots' frame now judged came this long after the one before, s.
    double frameGap = 0;
    /// The last frame that ended a stall of the bots' own.
    double lastStall = -std::numeric_limits<double>::infinity();
    int stalls = 0;
    double longestStall = 0;
};

Bot::Bot(Crowd& crowd, int room, int index, BotAccount account, bool hostile)
    : crowd_(crowd),
      room_(room),
      index_(index),
      account_(std::move(account)),
      hostile_(hostile),
      random_(crowd.settings.seed * 7919 + static_cast<std::uint64_t>(index) + 1),
      client_(NetSettings{.version = crowd.settings.version}),
      role_(crowd.settings.cars, account_.id),
      objects_(client_, role_) {
    const std::vector<Vec3>& start = crowd_.settings.facts.start;
    position_ = start.empty() ? Vec3(0) : start[static_cast<std::size_t>(index) % start.size()];
    circle_ = random_.Float(0, 6.2831853f);
    Listen();
}

void Bot::Listen() {
    // Whatever the room sends that a bot does not act on is heard and let be.
    std::apply(
        [this]<class... Messages>(const Messages&...) {
            (client_.On(Messages::kNetId, [](NetConnectionId, std::string_view) {}), ...);
        },
        LobbyMessages{});
    client_.OnConnected([this](NetConnectionId) {
        // As the game does: ready for the cars, then its own player.
        client_.MarkReady();
        const std::vector<std::string>& cars = crowd_.settings.cars;
        Send(CreatePlayer{.id = account_.id,
                          .password = account_.password,
                          .pos = position_,
                          .template_name = cars[static_cast<std::size_t>(index_) % cars.size()],
                          .upgrades = "",
                          .nick = account_.name,
                          .wheels_name = "",
                          .led_controlller_mode = 0,
                          .paint_body_setup = "",
                          .paint_chrome_setup = "",
                          .paint_rims_setup = "",
                          .paint_windows_setup = "",
                          .paint_shade_setup = "",
                          .paint_shade2_setup = "",
                          .paint_neon_setup = "",
                          .paint_ao_setup = "",
                          .paint_racer_setup = "",
                          .manIndex = index_ % 4});
    });
    client_.OnLost([this](NetConnectionId, const std::string& reason) {
        LogInfo("bot {}: lost the room: {}", account_.id, reason);
        dropped_ = true;
        if (!hostile_) return;
        lastDropTrick_.clear();
        if (dropTrick_ < kDropTricks) reconnectAt_ = crowd_.Now() + 0.3;
    });
    client_.On(AllBonusPos::kNetId, [this](NetConnectionId, std::string_view payload) {
        const AllBonusPos bonuses = DecodeFields<AllBonusPos>(payload);
        const std::vector<Vec3>& places = crowd_.settings.facts.places;
        const Vec3 at[3] = {bonuses.pos1, bonuses.pos2, bonuses.pos3};
        for (int bonus = 0; bonus < 3; ++bonus) {
            bonusPlaces_[bonus] = -1;
            for (std::size_t place = 0; place < places.size(); ++place) {
                if (Distance(places[place], at[bonus]) < kOnPlace) bonusPlaces_[bonus] = static_cast<int>(place);
            }
        }
    });
    client_.On(PlayerGetBonusToClients::kNetId, [this](NetConnectionId, std::string_view payload) {
        const PlayerGetBonusToClients moved = DecodeFields<PlayerGetBonusToClients>(payload);
        ++bonusesMoved_;
        if (moved.bonusNumber >= 1 && moved.bonusNumber <= 3) bonusPlaces_[moved.bonusNumber - 1] = moved.newBonusPos;
    });
    client_.On(MarvekMessageToClient::kNetId, [this](NetConnectionId, std::string_view payload) {
        const MarvekMessageToClient line = DecodeFields<MarvekMessageToClient>(payload);
        if (line.messsageKind != MessageToClientKind::RetranslateClientChatMessage || hostile_) return;
        ++chatHeard_;
        // A line goes out under its sender's own id, whatever the sender claims: the hostile bot's lines under its.
        const Bot* author = crowd_.Find(line.ClientId);
        const bool mischief = line.value && line.value->starts_with(kHostileChat);
        if (author && mischief && !author->Hostile())
            role_.odd.Note(account_.id, fmt::format("a chat line \"{:.40}\" under the name of {}",
                                                    line.value.value_or(""), line.ClientId));
    });
    objects_.OnPoseHeard([this](NetObjectId object, const NetBodyPose& pose) {
        const auto car = role_.cars.find(object);
        if (car == role_.cars.end()) return;
        // The bots share this process's clock, so an owner's stamp is comparable with the moment the pose came off
        // the network, before it waited for this bot's poll.
        const Bot* owner = crowd_.Find(car->second->values.Get<&NetPlayerValues::id>());
        const double arrived = crowd_.Seconds(client_.Arrived());
        if (owner && owner != this && owner->Honest()) crowd_.relays.push_back(arrived - pose.time);
        if (car->second->heardAt < 0 || pose.time > car->second->heardTime) {
            if (owner && owner != this && owner->Honest() && car->second->heardAt >= 0)
                crowd_.sidePull = std::max(crowd_.sidePull, SidePull(car->second->heardVelocity, pose.velocity,
                                                                     pose.time - car->second->heardTime));
            car->second->heardVelocity = pose.velocity;
            car->second->heardAfter = car->second->heardAt < 0 ? 0 : arrived - car->second->heardAt;
            car->second->heardAt = arrived;
            car->second->heardTime = pose.time;
        }
    });
}

void Bot::Connect() {
    client_.Connect(crowd_.settings.address, static_cast<std::uint16_t>(crowd_.settings.port + room_));
}

void Bot::OnJoined(double now) {
    ++joins_;
    dropped_ = false;
    Send(PlayerNeedAllBonusPos{.idTarget = account_.id});
    nextChat_ = now + random_.Float(0.5f, 3);
    nextTrick_ = now + (joins_ == 1 ? 1.0 : 0.2);
    ChooseTarget();
}

void Bot::Step(double now, double delta) {
    stepped_ = now;
    if (reconnectAt_ >= 0 && now >= reconnectAt_ && !client_.Active()) {
        reconnectAt_ = -1;
        Connect();
    }
    const bool joined = Joined();
    if (joined && !wasJoined_) OnJoined(now);
    wasJoined_ = joined;

    // The car starts where the player asked for it, once it is there.
    if (joined) {
        const int target = target_;
        Drive(delta);
        // On reaching a place, the turn its way takes there.
        if (target >= 0 && target_ != target && target_ >= 0) {
            const std::vector<Vec3>& places = crowd_.settings.facts.places;
            const Vec3 on = places[static_cast<std::size_t>(target_)] - position_;
            const float turn = std::abs(glm::degrees(
                std::remainder(std::atan2(on.x, on.z) - glm::radians(heading_), 2 * std::numbers::pi_v<float>)));
            if (turn > kTurn) turns_.emplace_back(now, turn);
        }
    }
    if (BotCar* car = role_.Own()) {
        car->pose = {.position = position_,
                     .rotation = AngleAxis(heading_, kUp),
                     .velocity = velocity_,
                     .angularVelocity = Vec3(0, yawRate_, 0)};
        if (spoilPose_) {
            car->pose.position.x = std::numeric_limits<float>::quiet_NaN();
            car->pose.velocity.z = std::numeric_limits<float>::infinity();
        }
        // The engine's speed and the throttle, as the game's state byte tells them.
        const float rpm = 4000 + 2500 * static_cast<float>(std::sin(now * 1.7 + index_));
        car->values.Set<&NetPlayerValues::byte_state>(ByteUtils::Codebyte(rpm, 7000, true, false, false));
        if (now >= nextWheels_) {
            nextWheels_ = now + kWheelInterval;
            SendWheels();
        }
        if (now >= nextChat_) {
            nextChat_ = now + random_.Float(6, 12);
            Send(MarvekMessageToServer{.messsageKind = MessageToServerKind::ClientSendChatMessageToServer,
                                       .ClientId = account_.id,
                                       .value = fmt::format("бот {}: круг {}", index_ + 1, laps_)});
        }
        if (hostile_ && now >= nextTrick_) Mischief(now);
    }
    objects_.Update(now);
    track_.emplace_back(now, position_);
    while (track_.size() > 2 && track_.front().first < now - 3) track_.pop_front();
    while (!turns_.empty() && turns_.front().first < now - 3) turns_.pop_front();
}

void Bot::Drive(double delta) {
    const std::vector<Vec3>& places = crowd_.settings.facts.places;
    const auto seconds = static_cast<float>(delta);
    // Towards the speed it may go, no quicker than a car brakes or speeds up.
    const auto reach = [&](float limit) {
        speed_ = limit < speed_ ? std::max(limit, speed_ - kBraking * seconds)
                                : std::min(limit, speed_ + kSpeedingUp * seconds);
    };
    if (places.size() < 2) {
        // Laps of a circle round the first start place, no faster than its grip holds on it.
        const std::vector<Vec3>& start = crowd_.settings.facts.start;
        const Vec3 centre = start.empty() ? Vec3(0) : start.front();
        reach(std::min(crowd_.settings.speed, std::sqrt(kGrip * kCircleRadius)));
        const float before = circle_;
        circle_ += speed_ * seconds / kCircleRadius;
        if (std::floor(circle_ / 6.2831853f) > std::floor(before / 6.2831853f)) ++laps_;
        position_ = centre + Vec3(std::cos(circle_), 0, std::sin(circle_)) * kCircleRadius;
        const Vec3 direction(-std::sin(circle_), 0, std::cos(circle_));
        velocity_ = direction * speed_;
        heading_ = glm::degrees(std::atan2(direction.x, direction.z));
        yawRate_ = -speed_ / kCircleRadius;
        return;
    }
    // From place to place as a car goes: it steers towards the next, turning no tighter than its grip allows at its
    // speed, slows down before a sharp turn at a place and speeds up after it.
    if (target_ < 0) ChooseTarget();
    const auto flat = [](const Vec3& way) { return Vec3(way.x, 0, way.z); };
    const Vec3 to = places[static_cast<std::size_t>(target_)] - position_;
    const float left = Length(flat(to));
    if (left < kReached) {
        TakeBonus(target_);
        ChooseTarget();
    }
    const Vec3 aim = places[static_cast<std::size_t>(target_)] - position_;
    const float distance = Length(flat(aim));
    const float heading = glm::radians(heading_);
    const float bearing =
        distance > 0 ? std::remainder(std::atan2(aim.x, aim.z) - heading, 2 * std::numbers::pi_v<float>) : 0;

    const float cruise = crowd_.settings.speed;
    float limit = cruise;
    // The speed for the turn at the place ahead, and braking in time for it.
    if (next_ >= 0 && next_ != target_) {
        const Vec3 in = flat(aim),
                   out = flat(places[static_cast<std::size_t>(next_)] - places[static_cast<std::size_t>(target_)]);
        const float lengths = Length(in) * Length(out);
        const float straight = lengths > 0 ? std::clamp(glm::dot(in, out) / lengths, -1.0f, 1.0f) : 1.0f;
        const float share = (1 + straight) / 2;
        const float corner = std::min(cruise, kSlowest + (cruise - kSlowest) * share * share);
        limit = std::min(limit, std::sqrt(corner * corner + 2 * kBraking * std::max(0.0f, distance - kReached)));
    }
    // Slow enough that the circle it can turn on still meets the place.
    const float side = std::sin(std::min(std::abs(bearing), std::numbers::pi_v<float> / 2));
    if (side > 1e-3f) limit = std::min(limit, std::sqrt(kGrip * distance / (2 * side)));
    reach(std::max(limit, std::min(kCrawl, cruise)));

    const float radius = std::max(speed_ * speed_ / kGrip, kTightest);
    const float most = speed_ / radius * seconds;
    const float turn = std::clamp(bearing, -most, most);
    yawRate_ = seconds > 0 ? turn / seconds : 0;
    heading_ = glm::degrees(heading + turn);
    const Vec3 direction(std::sin(heading + turn), 0, std::cos(heading + turn));
    const float step = speed_ * seconds;
    // Up or down as the way between the places goes.
    const float rise = distance > 0 ? aim.y * std::min(1.0f, step / distance) : 0;
    position_ += direction * step + Vec3(0, rise, 0);
    velocity_ = direction * speed_ + Vec3(0, seconds > 0 ? rise / seconds : 0, 0);
}

void Bot::ChooseTarget() {
    if (crowd_.settings.facts.places.size() < 2) return;
    target_ = next_ >= 0 && next_ != target_ ? next_ : ChoosePlace(target_);
    if (target_ == 0) ++laps_;
    next_ = ChoosePlace(target_);
}

int Bot::ChoosePlace(int from) {
    const int count = static_cast<int>(crowd_.settings.facts.places.size());
    // Half the time to a bonus, else anywhere.
    if (random_.Chance(0.5f)) {
        const int bonus = bonusPlaces_[static_cast<std::size_t>(random_.Int(0, 3))];
        if (bonus >= 0 && bonus < count && bonus != from) return bonus;
    }
    int place = from;
    do place = random_.Int(0, count);
    while (place == from);
    return place;
}

void Bot::TakeBonus(int place) {
    if (!Joined()) return;
    const int count = static_cast<int>(crowd_.settings.facts.places.size());
    for (int bonus = 0; bonus < 3; ++bonus) {
        if (bonusPlaces_[bonus] != place) continue;
        // As the game does on reaching a bonus: it moves to a place where no bonus stands.
        std::vector<int> free;
        for (int other = 0; other < count; ++other) {
            if (std::ranges::find(bonusPlaces_, other) == bonusPlaces_.end()) free.push_back(other);
        }
        const int next =
            free.empty() ? place : free[static_cast<std::size_t>(random_.Int(0, static_cast<int>(free.size())))];
        Send(PlayerGetBonusToServer{.bonusNumber = bonus + 1, .newBonusPos = next});
        bonusPlaces_[bonus] = -1;
    }
}

void Bot::SendWheels() {
    const NetObjectId own = role_.own;
    CmdSetWheelsPos wheels;
    const Quat spin = AngleAxis(static_cast<float>(laps_ * 37 % 360), Vec3(1, 0, 0));
    for (const Vec3& at :
         {Vec3(-0.8f, 0.3f, 1.3f), Vec3(0.8f, 0.3f, 1.3f), Vec3(-0.8f, 0.3f, -1.3f), Vec3(0.8f, 0.3f, -1.3f)})
        wheels.wheelsArray.push_back({.position = at, .rotation = spin});
    wheels.wheelsArray.push_back({.position = Vec3(0), .rotation = Quat(0, 0, 0, 0)});
    objects_.Command(own, 0, CmdSetWheelsPos::kCallId, EncodeFields(wheels));
}

int Bot::VictimId() const {
    for (const auto& bot : crowd_.bots) {
        if (bot.get() != this && bot->Honest() && bot->Joined()) return bot->Id();
    }
    return account_.id + 1;
}

void Bot::Mischief(double now) {
    spoilPose_ = false;
    if (trick_ < kHarmlessTricks) {
        Harmless(trick_++, now);
        nextTrick_ = now + 0.25;
        return;
    }
    // The trick before did not end the connection, as it should have.
    if (!lastDropTrick_.empty()) survived_.push_back(std::exchange(lastDropTrick_, {}));
    nextTrick_ = now + 1.5;
    if (dropTrick_ < kDropTricks) lastDropTrick_ = DropTrick(dropTrick_++);
}

void Bot::Harmless(int trick, double now) {
    const int victim = VictimId();
    const NetObjectId own = role_.own;
    const NetObjectId victimCar = role_.ObjectOf(victim);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    switch (trick) {
        case 0:
            spoilPose_ = true;  // NaN and infinity in its poses, for the next sends
            return;
        case 1:
            Send(MarvekMessageToServer{.messsageKind = MessageToServerKind::ClientSendChatMessageToServer,
                                       .ClientId = victim,
                                       .value = std::string(kHostileChat) + " under another's name"});
            return;
        case 2:
            objects_.Command(own, 0, CmdInstallWheelsRemotely::kCallId,
                             EncodeFields(CmdInstallWheelsRemotely{.uws = "Wheels/Drift", .id = victim}));
            objects_.Command(own, 0, ServerSendPaintSettings::kCallId,
                             EncodeFields(ServerSendPaintSettings{
                                 .ToClientId = victim, .aboutClientId = victim, .partType = 0, .settings = "{}"}));
            return;
        case 3:
            if (victimCar == 0) return;
            objects_.Command(victimCar, 0, CmdSetWheelsPos::kCallId, EncodeFields(CmdSetWheelsPos{}));
            client_.Send(net_object::kPose,
                         EncodePose({.object = victimCar, .pose = {.time = now, .position = Vec3(0, 100, 0)}}));
            {
                std::string values;
                NetWriter writer(values);
                writer.WriteVarUInt(NetPlayerFields::Bit<&NetPlayerValues::nick>());
                writer.WriteString("not yours");
                client_.Send(net_object::kState, EncodeState(victimCar, 0, values));
            }
            return;
        case 4:
            if (BotCar* car = role_.Own()) {
                car->values.Set<&NetPlayerValues::id>(victim);
                car->values.Set<&NetPlayerValues::nick>("someone else");
            }
            return;
        case 5:
            Send(PlayerGetBonusToServer{.bonusNumber = 99, .newBonusPos = -5});
            Send(PlayerGetBonusToServer{.bonusNumber = 1, .newBonusPos = 1 << 30});
            Send(LockActionToServer{.lockId = 77, .actionPos = 1 << 20, .playerId = victim});
            Send(HitForce{
                .idTarget = victim, .point = Vec3(nan), .force = Vec3(std::numeric_limits<float>::infinity())});
            Send(SwitchManMessage{.id = victim, .pos = Vec3(nan), .modelIndex = -1, .show = true});
            client_.Send(40000, "\x01\x02\x03");
            return;
        default:
            return;
    }
}

std::string Bot::DropTrick(int trick) {
    const NetObjectId own = role_.own;
    std::string junk;
    NetWriter writer(junk);
    switch (trick) {
        case 0:
            client_.Send(MarvekMessageToServer::kNetId, "\xff\xfe\x07");
            return "junk message";
        case 1:
            writer.WriteArrayCount(kNetMaxArrayCount);
            client_.Send(
                net_object::kCommand,
                EncodeCall({.object = own, .component = 0, .call = CmdSetWheelsPos::kCallId, .arguments = junk}));
            return "huge count";
        case 2:
            writer.WriteInt(static_cast<std::int32_t>(MessageToServerKind::ClientSendChatMessageToServer));
            writer.WriteInt(account_.id);
            writer.WriteUInt16(60000);
            junk += "ab";
            client_.Send(MarvekMessageToServer::kNetId, junk);
            return "huge string";
        case 3:
            client_.Send(net_object::kPose, std::string(10, '\xff'));
            return "varint past 32 bits";
        case 4:
            Send(CreatePlayer{.id = account_.id, .password = account_.password, .template_name = "x"});
            return "second player";
        case 5:
            client_.Send(net_object::kSpawn, EncodeDestroy(own));
            return "server's envelope";
        case 6:
            for (int line = 0; line < 200; ++line) {
                Send(MarvekMessageToServer{.messsageKind = MessageToServerKind::ClientSendChatMessageToServer,
                                           .ClientId = account_.id,
                                           .value = fmt::format("{} {}", kHostileChat, line)});
            }
            return "chat flood";
        case 7:
            for (int pose = 0; pose < 3000; ++pose) {
                client_.Send(
                    net_object::kPose,
                    EncodePose({.object = own, .pose = {.time = crowd_.Now() + pose * 1e-6, .position = position_}}));
            }
            return "pose flood";
        case 8:
            for (int command = 0; command < 3000; ++command) SendWheels();
            return "command flood";
        default:
            for (int value = 0; value < 3000; ++value) {
                std::string values;
                NetWriter state(values);
                state.WriteVarUInt(NetPlayerFields::Bit<&NetPlayerValues::byte_state>());
                state.WriteByte(static_cast<std::uint8_t>(value));
                client_.Send(net_object::kState, EncodeState(own, 0, values));
            }
            return "values flood";
    }
}

void Bot::Judge(double now) {
    for (auto& [object, car] : role_.cars) {
        if (object == role_.own || !car->shown) continue;
        const NetBodyPose& shown = *car->shown;
        if (car->firstShown < 0) {
            car->firstShown = now;
            car->spawnedId = car->values.Get<&NetPlayerValues::id>();
        }
        if (car->values.Get<&NetPlayerValues::id>() != car->spawnedId)
            role_.odd.Note(account_.id, fmt::format("car {} changed its player from {} to {}", object, car->spawnedId,
                                                    car->values.Get<&NetPlayerValues::id>()));
        const bool finite = NetPoseUsable(shown);
        if (!finite) role_.odd.Note(account_.id, "a pose that is not finite");
        if (car->lastShown) {
            const double delta = now - car->lastShownAt;
            const float speed =
                std::max({crowd_.settings.speed, Length(shown.velocity), Length(car->lastShown->velocity)});
            const float moved = Distance(shown.position, car->lastShown->position);
            if (!finite || moved > 3 * speed * static_cast<float>(delta) + 0.5f) ++crowd_.jumps;
        }
        car->lastShown = shown;
        car->lastShownAt = now;
        const Bot* owner = crowd_.Find(car->values.Get<&NetPlayerValues::id>());
        if (!owner || owner == this || owner->Hostile() || now - car->firstShown < kSettled) continue;
        if (now < crowd_.settings.settle) continue;
        if (const std::optional<Vec3> truth = owner->PositionAt(now - kShownDelay))
            Note(*car, *owner, Distance(shown.position, *truth), now);
    }
}

void Bot::Note(BotCar& car, const Bot& owner, double error, double now) {
    crowd_.errors.push_back(error);
    const double sinceStall = now - crowd_.lastStall;
    if (sinceStall > CrowdReport::kAfterStall) crowd_.errorsWithoutStalls.push_back(error);
    if (error > kFarError) ++crowd_.overMetreAndHalf;
    if (error <= kToldError) {
        Tell(car, now);
        return;
    }
    ++crowd_.overHalfMetre;
    if (!car.far) car.far = BotCar::FarStretch{.from = now};
    ++car.far->samples;
    if (error <= car.far->worst) return;
    // What went on: the bots' own stall, how old the newest pose of the car is, how far past it the car is carried
    // on along its velocities, and how its owner turned lately, which no pose yet heard may tell.
    const NetBodyPose& shown = *car.shown;
    const std::optional<std::pair<double, float>> turn = owner.TurnBefore(now);
    car.far->worst = error;
    car.far->what = fmt::format(
        "{:.2f} m at {:.3f} s of the car of {}: frame gap {:.0f} ms, {}; the newest pose heard {:.0f} ms before, "
        "after {:.0f} ms of none, and stamped {:.0f} ms before; extrapolated {:.0f} ms; shows the owner's moment "
        "{:.0f} ms before; {}",
        error, now, owner.Id(), crowd_.frameGap * 1000,
        std::isfinite(sinceStall) ? fmt::format("{:.2f} s after a stall", sinceStall) : std::string("no stall"),
        (now - car.heardAt) * 1000, car.heardAfter * 1000, (now - car.heardTime) * 1000,
        std::max(0.0, shown.time - car.heardTime) * 1000, (now - shown.time) * 1000,
        turn ? fmt::format("the owner turned by {:.0f} degrees {:.0f} ms before", turn->second,
                           (now - turn->first) * 1000)
             : std::string("the owner has not turned lately"));
}

void Bot::Tell(BotCar& car, double now) {
    if (!car.far) return;
    const BotCar::FarStretch far = *std::exchange(car.far, std::nullopt);
    if (crowd_.told > kMostTold) return;
    if (++crowd_.told > kMostTold) {
        LogInfo("bot {}: more stretches off by over {} m go untold", account_.id, kToldError);
        return;
    }
    LogInfo("bot {}: off by over {} m for {} samples, {:.3f} s from {:.3f} s; the worst {}", account_.id, kToldError,
            far.samples, now - far.from, far.from, far.what);
}

std::optional<Vec3> Bot::PositionAt(double time) const {
    if (track_.size() < 2 || time < track_.front().first || time > track_.back().first) return std::nullopt;
    const auto after = std::ranges::lower_bound(track_, time, {}, &std::pair<double, Vec3>::first);
    if (after == track_.begin()) return after->second;
    const auto before = std::prev(after);
    const double span = after->first - before->first;
    const float t = span > 0 ? static_cast<float>((time - before->first) / span) : 1.0f;
    return before->second + (after->second - before->second) * t;
}

std::optional<std::pair<double, float>> Bot::TurnBefore(double time) const {
    const auto after = std::ranges::upper_bound(turns_, time, {}, &std::pair<double, float>::first);
    if (after == turns_.begin()) return std::nullopt;
    return *std::prev(after);
}

BotOutcome Bot::Outcome() {
    BotOutcome outcome{.id = account_.id,
                       .hostile = hostile_,
                       .joined = joins_ > 0,
                       .dropped = dropped_ || !Joined(),
                       .joins = joins_,
                       .chat = chatHeard_,
                       .bonuses = bonusesMoved_,
                       .survived = survived_};
    outcome.odd = role_.odd.count;
    const double now = crowd_.Now();
    for (const auto& [object, car] : role_.cars) {
        if (object != role_.own && car->shown) ++outcome.saw;
        Tell(*car, now);
    }
    return outcome;
}

CrowdReport Crowd::Run() {
    for (const auto& bot : bots) bot->Connect();
    const double end = settings.seconds;
    double last = Now();
    for (double now = last; now < end && !(settings.stop && *settings.stop); now = Now()) {
        for (const auto& bot : bots) bot->Poll();
        if (now - last >= kFrameTime) {
            const double delta = now - last;
            last = now;
            frameGap = delta;
            if (delta > CrowdReport::kStallTime && now >= settings.settle) {
                ++stalls;
                longestStall = std::max(longestStall, delta);
                lastStall = now;
            }
            // Each bot at the moment of its own step, so that the stamps of its poses and what it shows are timed as
            // they happen, however long the round takes on a busy machine.
            for (const auto& bot : bots) bot->Step(Now(), delta);
            for (const auto& bot : bots) bot->Judge(bot->SteppedAt());
        }
        std::this_thread::sleep_for(kRoundTime);
    }
    const double ran = Now();
    CrowdReport report;
    int honest = 0;
    for (const auto& bot : bots) {
        report.bots.push_back(bot->Outcome());
        if (bot->Hostile() || !bot->EverJoined()) continue;
        ++honest;
        report.downBytesPerSecond += static_cast<double>(bot->ReceivedBytes()) / ran;
        report.upBytesPerSecond += static_cast<double>(bot->SentBytes()) / ran;
    }
    if (honest > 0) {
        report.downBytesPerSecond /= honest;
        report.upBytesPerSecond /= honest;
    }
    report.relayMsP99 = Percentile(relays, 0.99) * 1000;
    report.relaySamples = relays.size();
    report.poseErrorP99 = Percentile(errors, 0.99);
    report.poseErrorMax = errors.empty() ? 0 : *std::ranges::max_element(errors);
    report.poseSamples = errors.size();
    report.jumps = jumps;
    report.sidePullMax = sidePull;
    report.posesOverHalfMetre = overHalfMetre;
    report.posesOverMetreAndHalf = overMetreAndHalf;
    report.botStalls = stalls;
    report.botStallMsMax = longestStall * 1000;
    report.poseErrorP99WithoutStalls = Percentile(errorsWithoutStalls, 0.99);
    report.poseErrorMaxWithoutStalls = errorsWithoutStalls.empty() ? 0 : *std::ranges::max_element(errorsWithoutStalls);
    report.poseSamplesWithoutStalls = errorsWithoutStalls.size();
    for (const auto& bot : bots) bot->Stop();
    return report;
}

}  // namespace

std::string CrowdReport::ToJson() const {
    Json json = Json::Object();
    int joined = 0, dropped = 0;
    Json saw = Json::Array(), each = Json::Array();
    for (const BotOutcome& bot : bots) {
        joined += bot.joined ? 1 : 0;
        dropped += bot.dropped ? 1 : 0;
        saw.Push(bot.saw);
        Json one = Json::Object();
        one["id"] = bot.id;
        one["hostile"] = bot.hostile;
        one["joined"] = bot.joined;
        one["dropped"] = bot.dropped;
        one["saw"] = bot.saw;
        one["joins"] = bot.joins;
        one["odd"] = bot.odd;
        one["chat"] = bot.chat;
        one["bonuses"] = bot.bonuses;
        if (bot.hostile) {
            Json survived = Json::Array();
            for (const std::string& trick : bot.survived) survived.Push(trick);
            one["survived"] = std::move(survived);
        }
        each.Push(std::move(one));
    }
    json["joined"] = joined;
    json["dropped"] = dropped;
    json["saw"] = std::move(saw);
    json["down_bytes_per_s"] = downBytesPerSecond;
    json["up_bytes_per_s"] = upBytesPerSecond;
    json["relay_ms_p99"] = relayMsP99;
    json["relay_samples"] = static_cast<std::int64_t>(relaySamples);
    json["pose_error_m_p99"] = poseErrorP99;
    json["pose_error_m_max"] = poseErrorMax;
    json["pose_samples"] = static_cast<std::int64_t>(poseSamples);
    json["jumps"] = jumps;
    json["side_pull_max"] = sidePullMax;
    json["pose_over_0_5m"] = posesOverHalfMetre;
    json["pose_over_1_5m"] = posesOverMetreAndHalf;
    json["bot_stalls"] = botStalls;
    json["bot_stall_ms_max"] = botStallMsMax;
    json["pose_error_m_p99_without_stalls"] = poseErrorP99WithoutStalls;
    json["pose_error_m_max_without_stalls"] = poseErrorMaxWithoutStalls;
    json["pose_samples_without_stalls"] = static_cast<std::int64_t>(poseSamplesWithoutStalls);
    json["bots"] = std::move(each);
    return json.Dump();
}

CrowdReport RunCrowd(const CrowdSettings& settings, const std::vector<BotAccount>& accounts) {
    Crowd crowd(settings, accounts);
    return crowd.Run();
}

}  // namespace marvek::bot
