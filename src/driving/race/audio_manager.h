#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace marvek {

/// Plays short sounds where things happen in a room, such as a chicken that a car has hit. On the scene object
/// "AudioManager".
class AudioManager : public Component {
public:
    static constexpr float kLinger = 0.3f;  ///< s that a sound's object outlives its clip

    std::vector<Asset<AudioClip>> sounds;

    /// Plays `sounds[sound]` once at `pos`, in the space of this object.
    void PlaySoundById(const Vec3& pos, int sound);
};

}  // namespace marvek
