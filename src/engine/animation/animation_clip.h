#pragma once

#include "engine/assets/resources.h"
#include "engine/scene/object.h"

namespace marvek {

/// Moves, turns and scales the objects of a tree over time.
class AnimationClip final : public Resource {
public:
    static constexpr std::string_view kSuffix = ".clip.json";
    static constexpr bool kPreloaded = true;  ///< reads its own file alone
    static Asset<AnimationClip> FromFile(const ResourceFile& file);

    /// A vector over time: a curve for each of x, y and z, or none when the clip leaves it alone.
    struct Channel {
        std::vector<Curve> axes;

        Vec3 Evaluate(float time, const Vec3& otherwise) const;
    };

    struct Event {
        float time;
        std::string name;
    };

    /// Values are relative to the pose in which the object was authored, so one clip suits bodies of many sizes.
    struct Track {
        std::string path;  ///< from the animated object; empty for that object itself
        Channel position;  ///< added, in the parent's space
        Channel rotation;  ///< Euler angles about the object's own axes; they may run past a full turn
        Channel scale;     ///< multiplied; an `Animator` leaves it alone
        std::vector<std::pair<float, Quat>> quaternions;  ///< by time, in place of `rotation`

        Pose PoseAt(float time) const;
    };

    /// The object under `root` that a track moves. Throws when it is not there.
    Ref<Object> Target(const Track& track, Object& root) const;

    std::vector<Track> tracks;
    std::vector<Event> events;  ///< for an `Animator`'s listeners
    float length = 0;           ///< s, up to the last key
    bool loop = false;
};

}  // namespace marvek
