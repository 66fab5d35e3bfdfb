#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/values.h"

/// Networked objects: what the server spawns on its clients, their behaviours' values and calls and the bodies'
/// poses, and the envelopes in which they travel. Ids 16 to 31 are the envelopes'.
namespace marvek {

/// A server numbers its objects from 1 and never gives a number twice; 0 is no object.
using NetObjectId = std::uint32_t;

namespace net_object {
inline constexpr std::uint16_t kSpawn = 16;       ///< server: an object and each component's initial state
inline constexpr std::uint16_t kDestroy = 17;     ///< server: an object is gone
inline constexpr std::uint16_t kBatchBegin = 18;  ///< server: the objects already there follow, for a newcomer
inline constexpr std::uint16_t kBatchEnd = 19;    ///< server: the first batch is complete
inline constexpr std::uint16_t kState = 20;       ///< either way: a component's changed values
inline constexpr std::uint16_t kCommand = 21;     ///< client: a call of a component, for the server
inline constexpr std::uint16_t kClientCall = 22;  ///< server: a call of a component, for every client that has it
inline constexpr std::uint16_t kPose = 23;        ///< either way: a body's pose, from its owner
inline constexpr std::uint16_t kLastId = 31;      ///< the ids up to here are kept for objects
/// The most components that an object may have.
inline constexpr std::size_t kMaxComponents = 64;
/// How often an owner sends its changed values and its body's pose, s.
inline constexpr double kSendInterval = 0.05;
}  // namespace net_object

/// A body's pose as its owner saw it at `time`, on the owner's own clock, s. Velocities are per second, the angular
/// one in radians about its axis.
struct NetBodyPose {
    double time = 0;
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    Vec3 angularVelocity;

    bool operator==(const NetBodyPose&) const = default;
};

/// Every number finite, as a received pose must be to reach the game.
bool NetPoseUsable(const NetBodyPose& pose);

/// A reference to a networked object among a call's arguments: its id, 0 for none.
struct NetObjectRef {
    NetObjectId id = 0;

    bool operator==(const NetObjectRef&) const = default;
};

template <>
struct NetCodec<NetObjectRef> {
    static void Write(NetWriter& writer, const NetObjectRef& value) { writer.WriteVarUInt(value.id); }
    static NetObjectRef Read(NetReader& reader);
};

/// One component of a networked object: its values, its calls and its start.
class NetBehaviour {
public:
    virtual ~NetBehaviour() = default;

    virtual void WriteInitialState(NetWriter& writer) const = 0;
    /// The mask, then the values of its bits.
    virtual void WriteState(NetWriter& writer, std::uint64_t mask) const = 0;
    /// The values set since the marks were last cleared.
    virtual std::uint64_t DirtyMask() const = 0;
    virtual void ClearDirty() = 0;
    /// Throw `NetReadError` on bytes that do not read.
    virtual void ReadInitialState(NetReader& reader, NetValueReading reading) = 0;
    /// Returns the mask of the values read.
    virtual std::uint64_t ReadState(NetReader& reader, NetValueReading reading) = 0;
    virtual void RunQueuedHooks() = 0;
    virtual void SetHooksOnSet(bool on) = 0;

    /// A client call from the server; the arguments follow the call's id. Throws `NetReadError` on arguments that do
    /// not read. An id it does not know is ignored.
    virtual void OnClientCall(std::uint16_t call, NetReader& arguments) {
        (void)call;
        (void)arguments;
    }
    /// A call's name, for the log.
    virtual std::string CallName(std::uint16_t call) const { return std::to_string(call); }

    /// On a client, once its initial state is stored and its hooks have run.
    virtual void OnStartClient() {}
    /// Then, on the client that owns the object.
    virtual void OnStartLocalPlayer() {}
};

/// A behaviour whose values are a record of `Fields`.
template <class Fields>
class NetSyncBehaviour : public NetBehaviour {
public:
    explicit NetSyncBehaviour(typename Fields::Record initial = {}) : values(std::move(initial)) {}

    void WriteInitialState(NetWriter& writer) const override { values.WriteInitial(writer); }
    void WriteState(NetWriter& writer, std::uint64_t mask) const override { values.WriteChanges(writer, mask); }
    std::uint64_t DirtyMask() const override { return values.Dirty(); }
    void ClearDirty() override { values.ClearDirty(); }
    void ReadInitialState(NetReader& reader, NetValueReading reading) override { values.ReadInitial(reader, reading); }
    std::uint64_t ReadState(NetReader& reader, NetValueReading reading) override {
        return values.ReadChanges(reader, reading);
    }
    void RunQueuedHooks() override { values.RunQueuedHooks(); }
    void SetHooksOnSet(bool on) override { values.SetHooksOnSet(on); }

    NetSyncValues<Fields> values;
};

/// The body of a networked object, moved by its owner and shown on the other clients.
class NetBody {
public:
    virtual ~NetBody() = default;
    /// On the owner: the body as it is now; the layer stamps the time.
    virtual NetBodyPose CurrentPose() const = 0;
    /// On the others: the body as it is to be seen.
    virtual void ShowPose(const NetBodyPose& pose) = 0;
};

// The envelopes. Each decoder throws `NetReadError` on bytes that do not read, bytes left over included.

struct NetSpawnMessage {
    NetObjectId object = 0;
    std::string templateName;
    bool owned = false;                   ///< the receiver owns it
    std::vector<std::string> components;  ///< each one's initial state
    std::optional<NetBodyPose> pose;

    bool operator==(const NetSpawnMessage&) const = default;
};

struct NetStateMessage {
    NetObjectId object = 0;
    std::uint32_t component = 0;
    std::string_view values;  ///< the mask and the values, within the payload
};

/// A command or a client call.
struct NetCallMessage {
    NetObjectId object = 0;
    std::uint32_t component = 0;
    std::uint16_t call = 0;
    std::string_view arguments;  ///< within the payload
};

struct NetPoseMessage {
    NetObjectId object = 0;
    NetBodyPose pose;
};

std::string EncodeSpawn(const NetSpawnMessage& message);
NetSpawnMessage DecodeSpawn(std::string_view payload);
std::string EncodeDestroy(NetObjectId object);
NetObjectId DecodeDestroy(std::string_view payload);
std::string EncodeState(NetObjectId object, std::uint32_t component, std::string_view values);

/// The state message of what `behaviour`, component `component` of `object`, has set since it last sent, which
/// then counts as sent; empty when it set nothing.
std::optional<std::string> TakeStateChanges(NetObjectId object, std::uint32_t component, NetBehaviour& behaviour);
NetStateMessage DecodeState(std::string_view payload);
std::string EncodeCall(const NetCallMessage& message);
NetCallMessage DecodeCall(std::string_view payload);
std::string EncodePose(const NetPoseMessage& message);
NetPoseMessage DecodePose(std::string_view payload);

}  // namespace marvek
