/*
 * Reads clips from JSON and samples their tracks at a given time. FromFile builds a track for each
 * path, and every channel read stretches the clip's length to its own last key. Playback then
 * finds a track's object with Target and asks PoseAt for an offset from rest. Channels that the
 * file omits yield a neutral value, so they leave the object's rest pose as it is.
 */
#include "engine/animation/animation_clip.h"

namespace marvek {
namespace {

/// Reads [[time, [x, y, z]], ...] and extends `length` to its last key.
AnimationClip::Channel ReadChannel(const Json* keys, bool smooth, float& length) {
    if (!keys) return {};
    if (keys->Items().empty()) keys->Fail("a channel needs a key");
    AnimationClip::Channel channel{std::vector<Curve>(3, {.smooth = smooth})};
    // Lets the first key lie at any finite time; after it, an equal time is refused as well as an
    // earlier one.
    float previous = -kInfinity;
    for (const Json& key : keys->Items()) {
        const float time = key.Items(2)[0].AsFloat();
        const Vec3 value = key.Items(2)[1].AsVec3();
        if (time <= previous) key.Fail("the times of keys must rise");
        for (int axis = 0; axis < 3; ++axis) channel.axes[axis].keys.push_back({time, value[axis]});
        previous = time;
    }
    length = std::max(length, previous);
    return channel;
}

/// Reads [[time, [x, y, z, w]], ...] likewise.
std::vector<std::pair<float, Quat>> ReadQuaternions(const Json* keys, float& length) {
    std::vector<std::pair<float, Quat>> read;
    if (!keys) return read;
    for (const Json& key : keys->Items()) {
        const float time = key.Items(2)[0].AsFloat();
        const Vec4 value = key.Items(2)[1].AsVec4();
        if (!read.empty() && time <= read.back().first) key.Fail("the times of keys must rise");
        // The file puts w last, while the constructor takes it first.
        read.emplace_back(time, Normalized(Quat(value.w, value.x, value.y, value.z)));
        length = std::max(length, time);
    }
    return read;
}

// `keys` must not be empty, since a time before the first key reads that key. With keys at 0, 1
// and 3 s, time 2 finds the key at 3 and blends halfway from the one at 1; from 3 s on, the last
// rotation holds.
Quat Interpolated(const std::vector<std::pair<float, Quat>>& keys, float time) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &std::pair<float, Quat>::first);
    if (next == keys.begin()) return next->second;
    const auto& [before, rotation] = next[-1];
    return next == keys.end() ? rotation : Lerp(rotation, next->second, InverseLerp(before, next->first, time));
}

}  // namespace

// Quaternions win when a track has both kinds of rotation. An empty list of them counts as none,
// so the Euler channel is used.
Pose AnimationClip::Track::PoseAt(float time) const {
    return {position.Evaluate(time, Vec3(0)),
            quaternions.empty() ? Euler(rotation.Evaluate(time, Vec3(0))) : Interpolated(quaternions, time)};
}

// An empty path means `root` itself, which need not be looked up.
Ref<Object> AnimationClip::Target(const Track& track, Object& root) const {
    const Ref<Object> object = track.path.empty() ? Ref<Object>(&root) : root.FindChild(track.path);
    if (!object) throw DataError(fmt::format("the clip \"{}\" moves \"{}\", which is not there", Path(), track.path));
    return object;
}

Vec3 AnimationClip::Channel::Evaluate(float time, const Vec3& otherwise) const {
    return axes.empty() ? otherwise : Vec3(axes[0].Evaluate(time), axes[1].Evaluate(time), axes[2].Evaluate(time));
}

Asset<AnimationClip> AnimationClip::FromFile(const ResourceFile& file) {
    const Json json = file.ParseJson();
    json.AllowOnly({"loop", "smooth", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->loop = json.Find("loop") && json.At("loop").AsBool();
    // Left out, `smooth` is on, whereas `loop` is off.
    const bool smooth = !json.Find("smooth") || json.At("smooth").AsBool();
    for (const auto& [path, track] : json.At("tracks").Members()) {
        track.AllowOnly({"position", "rotation", "quaternion", "scale"});
        clip->tracks.push_back({path, ReadChannel(track.Find("position"), smooth, clip->length),
                                ReadChannel(track.Find("rotation"), smooth, clip->length),
                                ReadChannel(track.Find("scale"), smooth, clip->length),
                                ReadQuaternions(track.Find("quaternion"), clip->length)});
    }
    if (const Json* events = json.Find("events")) {
        for (const Json& event : events->Items()) {
            // Events do not extend the length; only keys do.
            clip->events.push_back({event.Items(2)[0].AsFloat(), event.Items(2)[1].AsString()});
        }
    }
    return clip;
}

}  // namespace marvek
