/*
 * Turns object messages into payload bytes and back. Each encoder writes its fields in exactly the
 * order in which its decoder reads them, so a change to one side needs the same change to the
 * other. The decoders check ids, component numbers and lengths while they read, and throw
 * `NetReadError` instead of returning a message half filled. State and call messages end in bytes
 * without a length, which run to the end of the payload.
 */
#include "engine/net/objects.h"

#include <limits>

namespace marvek {

namespace {

void WriteObject(NetWriter& writer, NetObjectId object) {
    writer.WriteVarUInt(object);
}

// Checks the range before narrowing: 4294967297 would otherwise become 1 and address another
// object. 0 is refused too, since a message has to concern some object.
NetObjectId ReadObject(NetReader& reader) {
    const std::uint64_t object = reader.ReadVarUInt();
    if (object == 0 || object > std::numeric_limits<NetObjectId>::max())
        throw NetReadError("an object id of " + std::to_string(object));
    return static_cast<NetObjectId>(object);
}

// Accepts 0 to 63; 64 throws. Whether the object really has that component is left to the caller,
// which knows the object.
std::uint32_t ReadComponent(NetReader& reader) {
    const std::uint64_t component = reader.ReadVarUInt();
    if (component >= net_object::kMaxComponents) throw NetReadError("component " + std::to_string(component));
    return static_cast<std::uint32_t>(component);
}

void WritePose(NetWriter& writer, const NetBodyPose& pose) {
    writer.WriteDouble(pose.time);
    writer.WriteVector(pose.position);
    writer.WriteQuaternion(pose.rotation);
    writer.WriteVector(pose.velocity);
    writer.WriteVector(pose.angularVelocity);
}

// Reads in the order of `WritePose`. Finite numbers are a separate question, which `NetPoseUsable`
// answers.
NetBodyPose ReadPose(NetReader& reader) {
    NetBodyPose pose;
    pose.time = reader.ReadDouble();
    pose.position = reader.ReadVector();
    pose.rotation = reader.ReadQuaternion();
    pose.velocity = reader.ReadVector();
    pose.angularVelocity = reader.ReadVector();
    return pose;
}

// For messages whose fields are all delimited. `DecodeState` and `DecodeCall` take the rest of the
// payload as their last field instead, so they have nothing to check here.
void CheckEnd(const NetReader& reader) {
    if (!reader.AtEnd()) throw NetReadError(std::to_string(reader.BytesLeft()) + " bytes follow the last field");
}

}  // namespace

// Tests a copy, so the caller's pose stays as it was; one number that is not finite makes the
// whole pose unusable.
bool NetPoseUsable(const NetBodyPose& pose) {
    NetBodyPose copy = pose;
    return std::isfinite(copy.time) && NetAcceptValue(copy.position) && NetAcceptValue(copy.rotation) &&
           NetAcceptValue(copy.velocity) && NetAcceptValue(copy.angularVelocity);
}

// Unlike `ReadObject` this lets 0 through, because an argument may refer to no object.
NetObjectRef NetCodec<NetObjectRef>::Read(NetReader& reader) {
    const std::uint64_t id = reader.ReadVarUInt();
    if (id > std::numeric_limits<NetObjectId>::max()) throw NetReadError("an object id of " + std::to_string(id));
    return {static_cast<NetObjectId>(id)};
}

std::string EncodeSpawn(const NetSpawnMessage& message) {
    std::string bytes;
    NetWriter writer(bytes);
    WriteObject(writer, message.object);
    writer.WriteString(message.templateName);
    writer.WriteBool(message.owned);
    writer.WriteArrayCount(message.components.size());
    // Each state goes behind its length, so that the receiver can split the states without knowing
    // what values a component has.
    for (const std::string& state : message.components) {
        writer.WriteVarUInt(state.size());
        writer.WriteBytes(state);
    }
    // The flag tells the decoder whether a pose follows; without one the message ends here.
    writer.WriteBool(message.pose.has_value());
    if (message.pose) WritePose(writer, *message.pose);
    return bytes;
}

NetSpawnMessage DecodeSpawn(std::string_view payload) {
    NetReader reader(payload);
    NetSpawnMessage message;
    message.object = ReadObject(reader);
    auto name = reader.ReadString();
    // A missing name and an empty one are refused alike, since there would be nothing to spawn
    // from.
    if (!name || name->empty()) throw NetReadError("a spawn without a template");
    message.templateName = std::move(*name);
    message.owned = reader.ReadBool();
    const auto count = reader.ReadArrayCount(1);
    if (!count) throw NetReadError("a spawn without components");
    if (*count > net_object::kMaxComponents) throw NetReadError(std::to_string(*count) + " components");
    for (std::size_t component = 0; component < *count; ++component) {
        const std::uint64_t length = reader.ReadVarUInt();
        // Compared as 64 bits before the cast below, so a huge length can neither be cut down to a
        // small one nor reach past the payload.
        if (length > reader.BytesLeft()) throw NetReadError("a component's state claims more than the bytes left");
        // Copies the bytes into a string of the message's own, so a spawn message may outlive its
        // payload.
        message.components.emplace_back(reader.ReadBytes(static_cast<std::size_t>(length)));
    }
    if (reader.ReadBool()) message.pose = ReadPose(reader);
    CheckEnd(reader);
    return message;
}

std::string EncodeDestroy(NetObjectId object) {
    std::string bytes;
    NetWriter writer(bytes);
    WriteObject(writer, object);
    return bytes;
}

NetObjectId DecodeDestroy(std::string_view payload) {
    NetReader reader(payload);
    const NetObjectId object = ReadObject(reader);
    CheckEnd(reader);
    return object;
}

std::string EncodeState(NetObjectId object, std::uint32_t component, std::string_view values) {
    std::string bytes;
    NetWriter writer(bytes);
    WriteObject(writer, object);
    writer.WriteVarUInt(component);
    writer.WriteBytes(values);
    return bytes;
}

// Reads the mask once and uses it for the values. The marks go only after the values are written,
// so a throw while writing leaves them set. A second call straight after gives nothing, so the
// caller has to pass the one result to every client that needs it.
std::optional<std::string> TakeStateChanges(NetObjectId object, std::uint32_t component, NetBehaviour& behaviour) {
    const std::uint64_t mask = behaviour.DirtyMask();
    if (mask == 0) return std::nullopt;
    std::string values;
    NetWriter writer(values);
    behaviour.WriteState(writer, mask);
    behaviour.ClearDirty();
    return EncodeState(object, component, values);
}

NetStateMessage DecodeState(std::string_view payload) {
    NetReader reader(payload);
    NetStateMessage message;
    message.object = ReadObject(reader);
    message.component = ReadComponent(reader);
    // A view into the payload, not a copy: the message must not outlive the bytes it was decoded
    // from.
    message.values = reader.ReadBytes(reader.BytesLeft());
    // Even a change of no values would carry its mask, so no bytes at all cannot be a state.
    if (message.values.empty()) throw NetReadError("a state without a mask");
    return message;
}

std::string EncodeCall(const NetCallMessage& message) {
    std::string bytes;
    NetWriter writer(bytes);
    WriteObject(writer, message.object);
    writer.WriteVarUInt(message.component);
    writer.WriteUInt16(message.call);
    writer.WriteBytes(message.arguments);
    return bytes;
}

NetCallMessage DecodeCall(std::string_view payload) {
    NetReader reader(payload);
    NetCallMessage message;
    message.object = ReadObject(reader);
    message.component = ReadComponent(reader);
    message.call = reader.ReadUInt16();
    // May be empty, for a call without arguments. Like a state's values it points into the payload
    // and lives only as long.
    message.arguments = reader.ReadBytes(reader.BytesLeft());
    return message;
}

std::string EncodePose(const NetPoseMessage& message) {
    std::string bytes;
    NetWriter writer(bytes);
    WriteObject(writer, message.object);
    WritePose(writer, message.pose);
    return bytes;
}

NetPoseMessage DecodePose(std::string_view payload) {
    NetReader reader(payload);
    NetPoseMessage message;
    message.object = ReadObject(reader);
    message.pose = ReadPose(reader);
    CheckEnd(reader);
    return message;
}

}  // namespace marvek
