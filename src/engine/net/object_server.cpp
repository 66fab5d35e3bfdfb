/*
 * Keeps the server's set of networked objects and mirrors it to each joined connection. A joining
 * connection first gets each object as a spawn with its whole state; after that, values, poses,
 * client calls and the destroy go only to connections in that object's `clients`, which
 * `SendSpawn` fills. Messages from clients come in through handlers wrapped in `Guard`: values and
 * poses count only from the object's owner and are relayed to the others, while commands go to one
 * handler, which a host's own client reaches without a message. `Recipients` fills one shared
 * list, so its result has to be used before the next call.
 */
#include "engine/net/object_server.h"

#include <fmt/core.h>

namespace marvek {

// The handlers hold `this`, so the object must stay at its address until the destructor has taken
// them off the server.
NetObjectServer::NetObjectServer(NetServer& server) : server_(server) {
    server_.OnReady([this](NetConnectionId connection) { Ready(connection); });
    server_.On(net_object::kState, [this](NetConnectionId from, std::string_view payload) {
        Guard(from, "values message", [&] { ReceiveState(from, payload); });
    });
    server_.On(net_object::kCommand, [this](NetConnectionId from, std::string_view payload) {
        Guard(from, "command", [&] { ReceiveCommand(from, payload); });
    });
    server_.On(net_object::kPose, [this](NetConnectionId from, std::string_view payload) {
        Guard(from, "pose", [&] { ReceivePose(from, payload); });
    });
    // A client call travels from server to client only, so here it is decoded just to name it in
    // the log and is never run. With an unknown object or component the number stands in for the
    // name, as in "RPC 7 called on server."; the connection stays unless the message does not
    // read.
    server_.On(net_object::kClientCall, [this](NetConnectionId from, std::string_view payload) {
        Guard(from, "client call", [&] {
            const NetCallMessage call = DecodeCall(payload);
            const auto found = objects_.find(call.object);
            std::string name = std::to_string(call.call);
            if (found != objects_.end() && call.component < found->second.components.size())
                name = found->second.components[call.component]->CallName(call.call);
            LogError("RPC {} called on server.", name);
        });
    });
    for (const std::uint16_t id :
         {net_object::kSpawn, net_object::kDestroy, net_object::kBatchBegin, net_object::kBatchEnd}) {
        server_.On(id, [this, id](NetConnectionId from, std::string_view) {
            Drop(from, fmt::format("sends the server's own envelope {}", id));
        });
    }
}

NetObjectServer::~NetObjectServer() {
    server_.OnReady(nullptr);
    // Counts on the ids registered in the constructor lying between `kSpawn` and `kPose`; one
    // outside that range would need its own `Off`, or its handler would outlive this object.
    for (std::uint16_t id = net_object::kSpawn; id <= net_object::kPose; ++id) server_.Off(id);
}

// The component pointers are kept as they are and used by later sends and receives, so they must
// stay valid until the object is destroyed here. A pose that is not usable is left out and the
// object spawns without one.
NetObjectId NetObjectServer::Spawn(NetConnectionId owner, std::string templateName,
                                   std::vector<NetBehaviour*> components, std::optional<NetBodyPose> pose) {
    const NetObjectId id = next_++;
    if (pose && !NetPoseUsable(*pose)) pose.reset();
    Object& object = objects_[id];
    object.owner = owner;
    object.templateName = std::move(templateName);
    object.components = std::move(components);
    object.pose = pose;
    // The spawn below carries the whole state, so changes marked before it need not go out again
    // with the next `SendChanges`.
    for (NetBehaviour* component : object.components) component->ClearDirty();
    for (const NetConnectionId connection : joined_) SendSpawn(connection, id, object);
    return id;
}

void NetObjectServer::Destroy(NetObjectId id) {
    const auto found = objects_.find(id);
    if (found == objects_.end()) return;
    const std::string payload = EncodeDestroy(id);
    // Sent before the erase, because the list of recipients is read from the object's entry. An
    // unknown id has already returned, so destroying twice sends nothing more.
    server_.Send(Recipients(found->second), net_object::kDestroy, payload);
    objects_.erase(found);
}

void NetObjectServer::Lost(NetConnectionId connection) {
    joined_.erase(connection);
    std::vector<NetObjectId> owned;
    for (auto& [id, object] : objects_) {
        // Taken out of every object first, so that the destroys below are not addressed to the
        // lost connection.
        object.clients.erase(connection);
        if (object.owner == connection) owned.push_back(id);
    }
    // `Destroy` erases from `objects_`, which would invalidate the loop above; hence the ids are
    // collected first.
    for (const NetObjectId id : owned) Destroy(id);
}

void NetObjectServer::SendChanges() {
    for (auto& [id, object] : objects_) {
        for (std::uint32_t component = 0; component < object.components.size(); ++component) {
            const auto state = TakeStateChanges(id, component, *object.components[component]);
            if (!state) continue;
            server_.Send(Recipients(object), net_object::kState, *state);
        }
    }
}

void NetObjectServer::CallClients(NetObjectId id, std::uint32_t component, std::uint16_t call,
                                  std::string_view arguments) {
    const auto found = objects_.find(id);
    if (found == objects_.end()) return;
    const std::string payload =
        EncodeCall({.object = id, .component = component, .call = call, .arguments = arguments});
    server_.Send(Recipients(found->second), net_object::kClientCall, payload);
}

// Runs the handler before returning, with the host's local connection as the sender; 0 stands for
// none found, and then nothing runs. Arguments that do not read are reported as a fault rather
// than through `Guard`, which would disconnect the host's own client.
void NetObjectServer::RunLocalCommand(NetObjectId object, std::uint32_t component, std::uint16_t call,
                                      std::string_view arguments) {
    NetConnectionId local = 0;
    for (const NetConnectionId connection : server_.Connections()) {
        if (server_.IsLocal(connection)) local = connection;
    }
    const auto found = objects_.find(object);
    if (local == 0 || found == objects_.end() || component >= found->second.components.size()) return;
    try {
        RunCommand({.from = local,
                    .object = object,
                    .component = component,
                    .call = call,
                    .arguments = arguments,
                    .fromOwner = found->second.owner == local});
    } catch (const NetReadError& error) {
        ReportFault(fmt::format("the host's own command {} does not read: {}", call, error.what()));
    }
}

std::vector<NetObjectId> NetObjectServer::Objects() const {
    std::vector<NetObjectId> ids;
    for (const auto& [id, object] : objects_) ids.push_back(id);
    return ids;
}

// An unknown object gives 0, the same value that `RunLocalCommand` takes for no connection.
NetConnectionId NetObjectServer::Owner(NetObjectId id) const {
    const auto found = objects_.find(id);
    return found == objects_.end() ? 0 : found->second.owner;
}

std::optional<NetBodyPose> NetObjectServer::Pose(NetObjectId id) const {
    const auto found = objects_.find(id);
    return found == objects_.end() ? std::nullopt : found->second.pose;
}

bool NetObjectServer::SentTo(NetConnectionId connection, NetObjectId id) const {
    const auto found = objects_.find(id);
    return found != objects_.end() && found->second.clients.contains(connection);
}

void NetObjectServer::Ready(NetConnectionId connection) {
    // A second ready from the same connection stops here, so the first batch goes out once until
    // `Lost` removes it.
    if (!joined_.insert(connection).second) return;
    // The client holds back the spawns that follow and sets them up when the end arrives; both
    // marks are sent even when there are no objects.
    server_.Send(connection, net_object::kBatchBegin, {});
    for (auto& [id, object] : objects_) SendSpawn(connection, id, object);
    server_.Send(connection, net_object::kBatchEnd, {});
}

void NetObjectServer::SendSpawn(NetConnectionId connection, NetObjectId id, Object& object) {
    // `owned` depends on the receiver, so each connection gets a message of its own: for an object
    // of connection 3, connection 3 reads true and connection 4 false.
    NetSpawnMessage spawn{.object = id, .templateName = object.templateName, .owned = object.owner == connection};
    for (const NetBehaviour* component : object.components) {
        std::string state;
        NetWriter writer(state);
        component->WriteInitialState(writer);
        // Each component adds an entry, even if it writes nothing, since the client refuses a
        // spawn whose count differs from its template's.
        spawn.components.push_back(std::move(state));
    }
    spawn.pose = object.pose;
    server_.Send(connection, net_object::kSpawn, EncodeSpawn(spawn));
    // From here on the connection gets this object's changes, poses, calls and destroy.
    object.clients.insert(connection);
}

void NetObjectServer::ReceiveState(NetConnectionId from, std::string_view payload) {
    const NetStateMessage state = DecodeState(payload);
    const auto found = objects_.find(state.object);
    if (found == objects_.end()) return;  // destroyed while the values were on their way
    Object& object = found->second;
    if (object.owner != from) {
        warnings_.Warn("room client {} sends values of object {}, which is not its own; ignored", from, state.object);
        return;
    }
    if (state.component >= object.components.size())
        throw NetReadError(fmt::format("object {} has no component {}", state.object, state.component));
    // Asked before the values are read, so a refusal leaves the server's own values untouched as
    // well.
    if (passOn_ && !passOn_(from)) return;
    NetBehaviour& behaviour = *object.components[state.component];
    NetReader reader(state.values);
    // The mask says which values came, so that only those are written back out for the others.
    const std::uint64_t mask = behaviour.ReadState(reader, {});
    if (!reader.AtEnd()) throw NetReadError(fmt::format("{} bytes follow the values", reader.BytesLeft()));
    // What the server now holds goes on, so that a value it refused does not.
    std::string values;
    NetWriter writer(values);
    behaviour.WriteState(writer, mask);
    const std::string relayed = EncodeState(state.object, state.component, values);
    server_.Send(Recipients(object, from), net_object::kState, relayed);
}

// Unlike values and poses, a command is accepted from a connection that does not own the object;
// `fromOwner` lets the handler tell the difference.
void NetObjectServer::ReceiveCommand(NetConnectionId from, std::string_view payload) {
    const NetCallMessage call = DecodeCall(payload);
    const auto found = objects_.find(call.object);
    if (found == objects_.end()) return;
    if (call.component >= found->second.components.size())
        throw NetReadError(fmt::format("object {} has no component {}", call.object, call.component));
    RunCommand({.from = from,
                .object = call.object,
                .component = call.component,
                .call = call.call,
                .arguments = call.arguments,
                .fromOwner = found->second.owner == from});
}

// A `NetReadError` from the handler passes through to the caller: `Guard` then drops the remote
// sender, `RunLocalCommand` reports it.
void NetObjectServer::RunCommand(const NetCommand& command) {
    if (!handler_) {
        warnings_.Warn("no handler for commands; command {} ignored", command.call);
        return;
    }
    // Held, so that the handler may replace itself.
    const CommandHandler handler = handler_;
    handler(command);
}

void NetObjectServer::ReceivePose(NetConnectionId from, std::string_view payload) {
    const NetPoseMessage message = DecodePose(payload);
    const auto found = objects_.find(message.object);
    if (found == objects_.end()) return;
    Object& object = found->second;
    if (object.owner != from) {
        warnings_.Warn("room client {} sends the pose of object {}, which is not its own; ignored", from,
                       message.object);
        return;
    }
    if (!NetPoseUsable(message.pose)) {
        warnings_.Warn("room client {} sends a pose that is not finite; ignored", from);
        return;
    }
    if (passOn_ && !passOn_(from)) return;
    // Kept so that a connection that joins later gets the latest pose with its spawn. The payload
    // itself is relayed unchanged, as nothing in it was altered.
    object.pose = message.pose;
    server_.Send(Recipients(object, from), net_object::kPose, payload);
}

std::span<const NetConnectionId> NetObjectServer::Recipients(const Object& object, NetConnectionId except) {
    recipients_.clear();
    for (const NetConnectionId connection : object.clients) {
        if (connection != except) recipients_.push_back(connection);
    }
    return recipients_;
}

void NetObjectServer::Drop(NetConnectionId connection, std::string_view why) {
    LogWarning("room client {}: {}; dropped", connection, why);
    server_.Disconnect(connection);
}

// Catches only `NetReadError`; anything else passes on. The drop happens after `receive` has
// unwound, so no receiver is still holding an object's entry when the connection is cut.
void NetObjectServer::Guard(NetConnectionId from, std::string_view what, const std::function<void()>& receive) {
    try {
        receive();
    } catch (const NetReadError& error) {
        Drop(from, fmt::format("a {} that does not read: {}", what, error.what()));
    }
}

}  // namespace marvek
