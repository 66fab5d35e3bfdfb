#include "engine/animation/animation_clip.h"

namespace marvek {
namespace {

/// Reads [[time, [x, y, z]], ...] and extends `length` to its last key.
AnimationClip::Channel ReadChannel(const Json* keys, bool smooth, float& length) {
    if (!keys) return {};
    if (keys->Items().empty()) keys->Fail("a channel needs a key");
    AnimationClip::Channel channel{std::vector<Curve>(3, {.smooth = smooth})};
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

}  // namespace

Vec3 AnimationClip::Channel::Evaluate(float time, const Vec3& otherwise) const {
    return axes.empty() ? otherwise : Vec3(axes[0].Evaluate(time), axes[1].Evaluate(time), axes[2].Evaluate(time));
}

Asset<AnimationClip> AnimationClip::FromFile(const ResourceFile& file) {
    const Json json = file.ParseJson();
    json.AllowOnly({"loop", "smooth", "tracks"});
    auto clip = std::make_shared<AnimationClip>();
    clip->loop = json.Find("loop") && json.At("loop").AsBool();
    const bool smooth = !json.Find("smooth") || json.At("smooth").AsBool();
    for (const auto& [path, track] : json.At("tracks").Members()) {
        track.AllowOnly({"position", "rotation", "scale"});
        clip->tracks.push_back({path, ReadChannel(track.Find("position"), smooth, clip->length),
                                ReadChannel(track.Find("rotation"), smooth, clip->length),
                                ReadChannel(track.Find("scale"), smooth, clip->length)});
    }
    return clip;
}

}  // namespace marvek
