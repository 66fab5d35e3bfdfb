#include "engine/net/object_client.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/core.h>

#include "engine/net/object_server.h"

namespace marvek {

namespace {

/// Poses kept between two updates; older ones would not be shown anyway.
constexpr std::size_t kMostHeard = 16;

void CheckEnd(const NetReader& reader) {
    if (!reader.AtEnd()) throw NetReadError(fmt::format("{} bytes follow the values", reader.BytesLeft()));
}

/// Runs a receiver; a message that does not read is dropped, with a line in the log.
void Guard(std::string_view what, const std::function<void()>& receive) {
    try {
        receive();
    } catch (const NetReadError& error) {
        LogWarning("room server: a {} that does not read: {}; dropped", what, error.what());
    }
}

}  // namespace

NetObjectClient::NetObjectClient(NetClient& client, NetObjectRole& role) : client_(client), role_(role) {
    const auto on = [this](std::uint16_t id, std::string_view what,
                           void (NetObjectClient::*receive)(std::string_view)) {
        client_.On(id, [this, what, receive](NetConnectionId, std::string_view payload) {
            Guard(what, [&] { (this->*receive)(payload); });
        });
    };
    on(net_object::kSpawn, "spawn", &NetObjectClient::ReceiveSpawn);
    on(net_object::kDestroy, "destroy", &NetObjectClient::ReceiveDestroy);
    on(net_object::kState, "values message", &NetObjectClient::ReceiveState);
    on(net_object::kClientCall, "client call", &NetObjectClient::ReceiveCall);
    on(net_object::kPose, "pose", &NetObjectClient::ReceivePose);
    on(net_object::kCommand, "command", &NetObjectClient::ReceiveCommand);
    client_.On(net_object::kBatchBegin, [this](NetConnectionId, std::string_view) { inBatch_ = true; });
    client_.On(net_object::kBatchEnd, [this](NetConnectionId, std::string_view) { EndBatch(); });
}

NetObjectClient::~NetObjectClient() {
    for (std::uint16_t id = net_object::kSpawn; id <= net_object::kPose; ++id) client_.Off(id);
}

void NetObjectClient::Update(double now) {
    const double before = std::min(now_, now);
    now_ = now;
    if (!client_.Active()) {
        inBatch_ = false;
        batch_.clear();
        sent_.reset();
        nextSend_.reset();
        commands_.clear();
        DespawnAll();
        return;
    }
    std::vector<NetObjectId> ids = Objects();
    if (SendDue(now)) {
        sent_ = now;
        for (const std::string& command : std::exchange(commands_, {})) client_.Send(net_object::kCommand, command);
        for (const NetObjectId id : ids) {
            const auto found = objects_.find(id);
            if (found == objects_.end()) continue;
            if (found->second.owned) {
                Send(id, found->second);
            } else {
                // Only the owner's changes travel.
                for (NetBehaviour* behaviour : found->second.behaviours) behaviour->ClearDirty();
            }
        }
    }
    const auto clock = std::chrono::steady_clock::now();
    for (const NetObjectId id : ids) {
        const auto found = objects_.find(id);
        if (found == objects_.end() || found->second.owned) continue;
        Object& object = found->second;
        object.motion.SetTransit(client_.RoundTrip(), now);
        // A pose counts as heard when it came off the network, not at this update, which a game that polls once a
        // frame holds up to a frame; never before the last update, so that a clock of the caller's own stays sound.
        for (const auto& [pose, arrived] : std::exchange(object.heard, {})) {
            const double waited = std::chrono::duration<double>(clock - arrived).count();
            object.motion.Receive(pose, std::clamp(now - waited, before, now));
        }
        if (!object.body) continue;
        if (const auto pose = object.motion.Sample(now)) object.body->ShowPose(*pose);
    }
}

void NetObjectClient::Stop() {
    client_.Stop();
    inBatch_ = false;
    batch_.clear();
    sent_.reset();
    nextSend_.reset();
    commands_.clear();
    DespawnAll();
}

bool NetObjectClient::SendDue(double now) {
    if (sent_) {
        const double since = now - *sent_;
        // Without the server's clock, an interval after the last send. With it, by this client's clock too, which
        // need not keep the steady clock's pace: no sooner than half an interval after the last send, and no later
        // than one and a half, so that a client that sent just before an interval's start comes into step at the
        // next.
        const bool due = nextSend_ ? since >= 1.5 * net_object::kSendInterval ||
                                         (since >= 0.5 * net_object::kSendInterval && now >= *nextSend_)
                                   : since >= net_object::kSendInterval;
        if (!due) return false;
    }
    // The next start of an interval of the server's clock, reckoned at the arrival, half a round trip on, as this
    // client's clock tells it. Planned now, so that a new guess of the server's clock cannot take a planned send away.
    nextSend_.reset();
    if (const std::optional<std::chrono::nanoseconds> server = client_.ServerClock()) {
        const double arrival = std::chrono::duration<double>(*server).count() + client_.RoundTrip() / 2;
        nextSend_ = now + (net_object::kSendInterval - std::fmod(arrival, net_object::kSendInterval));
    }
    return true;
}

void NetObjectClient::Command(NetObjectId object, std::uint32_t component, std::uint16_t call,
                              std::string_view arguments) {
    // A server drops a client that names a component the object lacks; one that it lacks no longer is ignored.
    const auto found = objects_.find(object);
    if (found == objects_.end()) return;
    if (component >= found->second.behaviours.size()) {
        ReportFault(fmt::format("command {} of object {} for component {}, of {}", call, object, component,
                                found->second.behaviours.size()));
        return;
    }
    if (host_) {
        host_->RunLocalCommand(object, component, call, arguments);
        return;
    }
    commands_.push_back(EncodeCall({.object = object, .component = component, .call = call, .arguments = arguments}));
}

bool NetObjectClient::Owns(NetObjectId object) const {
    const auto found = objects_.find(object);
    return found != objects_.end() && found->second.owned;
}

std::vector<NetObjectId> NetObjectClient::Objects() const {
    std::vector<NetObjectId> ids;
    for (const auto& [id, object] : objects_) ids.push_back(id);
    return ids;
}

void NetObjectClient::ReceiveSpawn(std::string_view payload) {
    NetSpawnMessage spawn = DecodeSpawn(payload);
    if (inBatch_) {
        batch_.push_back(std::move(spawn));
    } else {
        SetUp(spawn, false);
    }
}

void NetObjectClient::SetUp(const NetSpawnMessage& spawn, bool firstBatch) {
    const NetObjectId id = spawn.object;
    if (objects_.contains(id)) {
        LogWarning("room server: object {} spawned twice; the second ignored", id);
        return;
    }
    auto made = role_.Spawn({.object = id,
                             .templateName = spawn.templateName,
                             .owned = spawn.owned,
                             .components = spawn.components.size()});
    if (!made) {
        LogWarning("room server: object {} of unknown template \"{}\" not spawned", id, spawn.templateName);
        return;
    }
    if (made->behaviours.size() != spawn.components.size() ||
        std::ranges::find(made->behaviours, nullptr) != made->behaviours.end()) {
        LogWarning("room server: object {} of \"{}\" comes with {} components, the template has {}; not spawned", id,
                   spawn.templateName, spawn.components.size(), made->behaviours.size());
        role_.Despawn(id);
        return;
    }
    Object& object = objects_[id];
    object.behaviours = made->behaviours;
    object.body = made->body;
    object.owned = spawn.owned;
    if (spawn.pose && !spawn.owned) object.heard.emplace_back(*spawn.pose, client_.Arrived());

    const NetValueReading reading{.deferHooks = firstBatch, .everyValue = OnHost()};
    try {
        for (std::size_t component = 0; component < spawn.components.size(); ++component) {
            NetReader reader(spawn.components[component]);
            object.behaviours[component]->ReadInitialState(reader, reading);
            CheckEnd(reader);
        }
    } catch (const NetReadError& error) {
        LogWarning("room server: the values of object {} of \"{}\" do not read: {}; not spawned", id,
                   spawn.templateName, error.what());
        objects_.erase(id);
        role_.Despawn(id);
        return;
    }
    // Whatever a hook does below, the object's entry may go: each step looks it up again.
    const std::vector<NetBehaviour*> behaviours = object.behaviours;
    if (firstBatch) {
        for (NetBehaviour* behaviour : behaviours) {
            if (!objects_.contains(id)) return;
            behaviour->RunQueuedHooks();
        }
    }
    for (NetBehaviour* behaviour : behaviours) {
        if (!objects_.contains(id)) return;
        if (OnHost()) behaviour->SetHooksOnSet(true);
        behaviour->OnStartClient();
    }
    if (!spawn.owned) return;
    for (NetBehaviour* behaviour : behaviours) {
        if (!objects_.contains(id)) return;
        behaviour->OnStartLocalPlayer();
    }
}

void NetObjectClient::EndBatch() {
    inBatch_ = false;
    const std::vector<NetSpawnMessage> batch = std::exchange(batch_, {});
    for (const NetSpawnMessage& spawn : batch) SetUp(spawn, true);
}

void NetObjectClient::ReceiveDestroy(std::string_view payload) {
    const NetObjectId id = DecodeDestroy(payload);
    std::erase_if(batch_, [id](const NetSpawnMessage& spawn) { return spawn.object == id; });
    if (objects_.erase(id) != 0) role_.Despawn(id);
}

void NetObjectClient::ReceiveState(std::string_view payload) {
    const NetStateMessage state = DecodeState(payload);
    const auto found = objects_.find(state.object);
    if (found == objects_.end()) return;  // not yet set up, or gone
    if (state.component >= found->second.behaviours.size())
        throw NetReadError(fmt::format("object {} has no component {}", state.object, state.component));
    NetReader reader(state.values);
    found->second.behaviours[state.component]->ReadState(reader, {});
    CheckEnd(reader);
}

void NetObjectClient::ReceiveCall(std::string_view payload) {
    const NetCallMessage call = DecodeCall(payload);
    const auto found = objects_.find(call.object);
    if (found == objects_.end()) return;
    if (call.component >= found->second.behaviours.size())
        throw NetReadError(fmt::format("object {} has no component {}", call.object, call.component));
    NetReader reader(call.arguments);
    found->second.behaviours[call.component]->OnClientCall(call.call, reader);
}

void NetObjectClient::ReceivePose(std::string_view payload) {
    const NetPoseMessage message = DecodePose(payload);
    const auto found = objects_.find(message.object);
    if (found == objects_.end() || found->second.owned) return;
    // Only finite poses are kept, each with when it came off the network.
    if (!NetPoseUsable(message.pose)) return;
    auto& heard = found->second.heard;
    if (heard.size() >= kMostHeard) heard.erase(heard.begin());
    heard.emplace_back(message.pose, client_.Arrived());
    if (poseHeard_) poseHeard_(message.object, message.pose);
}

void NetObjectClient::ReceiveCommand(std::string_view payload) {
    const NetCallMessage call = DecodeCall(payload);
    std::string name = std::to_string(call.call);
    const auto found = objects_.find(call.object);
    if (found != objects_.end() && call.component < found->second.behaviours.size())
        name = found->second.behaviours[call.component]->CallName(call.call);
    LogError("Command {} called on client.", name);
}

void NetObjectClient::DespawnAll() {
    const std::vector<NetObjectId> ids = Objects();
    objects_.clear();
    for (const NetObjectId id : ids) role_.Despawn(id);
}

void NetObjectClient::Send(NetObjectId id, Object& object) {
    for (std::uint32_t component = 0; component < object.behaviours.size(); ++component) {
        if (const auto state = TakeStateChanges(id, component, *object.behaviours[component]))
            client_.Send(net_object::kState, *state);
    }
    if (!object.body) return;
    NetBodyPose pose = object.body->CurrentPose();
    pose.time = now_;
    if (NetPoseUsable(pose)) client_.Send(net_object::kPose, EncodePose({.object = id, .pose = pose}));
}

}  // namespace marvek
