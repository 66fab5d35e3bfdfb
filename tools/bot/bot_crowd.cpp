#include "bot_crowd.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include <fmt/core.h>

#include "bot_drive.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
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
/// How near a place a bonus counts as standing on it, m.
constexpr float kOnPlace = 1.5f;
/// What the hostile bot writes in its chat, by which the others know its lines.
constexpr std::string_view kHostileChat = "bot-mischief";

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
    ShownCar seen;  ///< of another's car, what this bot measures of it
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
    /// Measures the others' cars as it shows them.
    void Judge(double now);
    void Stop() { objects_.Stop(); }
    BotOutcome Outcome();

    int Id() const { return account_.id; }
    bool Hostile() const { return hostile_; }
    bool Joined() const { return role_.cars.contains(role_.own); }
    bool Honest() const { return !hostile_; }
    /// Its own car of the last seconds.
    const CarRecord& Record() const { return record_; }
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
    /// As the game does on reaching a place where a bonus stands.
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
    std::array<int, 3> bonusPlaces_{-1, -1, -1};
    BotDrive drive_;
    CarRecord record_;
    double stepped_ = 0;

    bool wasJoined_ = false;
    int joins_ = 0;
    bool dropped_ = false;
    double nextChat_ = 0;
    double nextWheels_ = 0;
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
    Crowd(const CrowdSettings& settings, const std::vector<BotAccount>& accounts)
        : settings(settings), measures(settings.speed, settings.settle) {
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
    CrowdMeasures measures;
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
      objects_(client_, role_),
      drive_(crowd.settings.facts, crowd.settings.speed, index, random_, bonusPlaces_,
             [this](int place) { TakeBonus(place); }) {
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
                          .pos = drive_.Position(),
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
        crowd_.measures.Heard(car->second->seen, pose, crowd_.Seconds(client_.Arrived()),
                              owner && owner != this && owner->Honest());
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
    drive_.ChooseTarget();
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
        if (const std::optional<float> turn = drive_.Step(delta)) record_.Turned(now, *turn);
    }
    if (BotCar* car = role_.Own()) {
        car->pose = drive_.Pose();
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
                                       .value = fmt::format("бот {}: круг {}", index_ + 1, drive_.Laps())});
        }
        if (hostile_ && now >= nextTrick_) Mischief(now);
    }
    objects_.Update(now);
    record_.Add(now, drive_.Position());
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
    const Quat spin = AngleAxis(static_cast<float>(drive_.Laps() * 37 % 360), Vec3(1, 0, 0));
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
                client_.Send(net_object::kPose,
                             EncodePose({.object = own,
                                         .pose = {.time = crowd_.Now() + pose * 1e-6, .position = drive_.Position()}}));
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
        const int player = car->values.Get<&NetPlayerValues::id>();
        const Bot* owner = crowd_.Find(player);
        const bool judged = owner && owner != this && !owner->Hostile();
        crowd_.measures.Judge(account_.id, object, player, *car->shown, car->seen, judged ? &owner->Record() : nullptr,
                              role_.odd, now);
    }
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
        crowd_.measures.Tell(account_.id, car->seen, now);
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
            measures.Frame(now, delta);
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
    measures.Report(report);
    for (const auto& bot : bots) bot->Stop();
    return report;
}

}  // namespace

CrowdReport RunCrowd(const CrowdSettings& settings, const std::vector<BotAccount>& accounts) {
    Crowd crowd(settings, accounts);
    return crowd.Run();
}

}  // namespace marvek::bot
