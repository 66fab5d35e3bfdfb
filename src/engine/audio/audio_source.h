#pragma once

#include "engine/audio/audio_clip.h"

namespace marvek {

struct Sound;

/// How a 3D sound fades between its source's `minDistance` and `maxDistance`.
enum class Rolloff {
    Inverse,  ///< as in open air: half as loud at twice the distance
    Linear,
};

/// Plays clips, everywhere alike or from the place of its object. A source that nobody hears costs next to nothing
/// and keeps its place in the clip, so loops may simply run at volume 0. Disabling it stops it.
class AudioSource final : public Component {
public:
    bool playOnCreate = true;  ///< and again each time that it is enabled
    bool loop = false;
    bool mute = false;
    float pitch = 1;  ///< playing speed; at 0 and below the source stands still and is silent
    float boost = 1;  ///< amplifies a source that is driven with very small volumes

    float spatialBlend = 0;   ///< 0 is 2D, 1 is 3D
    float minDistance = 1;    ///< full volume within this, m
    float maxDistance = 500;  ///< silent beyond this, m
    Rolloff rolloff = Rolloff::Inverse;

    float Volume() const { return volume_; }

    /// Clamped to 0..1; NaN is 0.
    void SetVolume(float volume) { volume_ = volume > 0 ? Clamp01(volume) : 0; }

    const Asset<AudioClip>& Clip() const { return clip_; }

    /// A different clip stops the one that plays.
    void SetClip(Asset<AudioClip> clip);

    /// Starts the clip anew. Does nothing without a clip or while disabled.
    void Play() { PlayFrom(0); }
    void PlayFrom(float seconds);

    /// Plays `clip` once, over whatever else is playing, with this source's settings.
    void PlayOneShot(Asset<AudioClip> clip, float volumeScale = 1);

    /// This and `Playing` include the one-shots.
    void Stop() { playbacks_.clear(); }
    bool Playing() const { return !playbacks_.empty(); }

    /// The place in the clip, s; 0 when it does not play.
    float PlayPosition() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    friend class Audio;

    struct Playback {
        std::uint64_t id;
        Asset<AudioClip> clip;
        double position;  ///< s
        float volumeScale;
        bool oneShot;
    };

    void Begin(Asset<AudioClip> clip, float from, float volumeScale, bool oneShot);
    void StopClip();
    float Speed() const;
    float DistanceGain(float distance) const;

    /// Adds what `ear` hears of this source in the next `seconds`.
    void CollectSounds(const Pose& ear, float masterVolume, float seconds, std::vector<Sound>& sounds) const;
    void Advance(float seconds);

    Asset<AudioClip> clip_;
    float volume_ = 1;
    std::vector<Playback> playbacks_;
    bool enlisted_ = false;  ///< among the sources that `Audio` looks at
};

/// Plays a clip once at a point of the world, from an object that then destroys itself.
void PlayClipAtPoint(Asset<AudioClip> clip, const Vec3& point, float volume = 1);

}  // namespace marvek
