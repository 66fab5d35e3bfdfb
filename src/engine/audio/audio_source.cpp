/*
 * Each source keeps a list of playbacks: PlayFrom replaces the source's own clip, while one-shots
 * pile up beside it. Begin enlists the source with Audio, which every frame calls CollectSounds to
 * describe what can be heard and then, unless paused, Advance to move positions and drop what has
 * ended.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/scene/describe.h"

namespace marvek {
namespace {

constexpr float kSlowestPitch = 0.01f;
constexpr float kFastestPitch = 8;
constexpr float kQuietestGain = 0.0005f;  // -66 dB

/// The part of its range over which an inverse roll-off is led down to nothing.
constexpr float kLastStretch = 0.3f;

/// The camera stays some metres behind the player, who should hear what happens beside the car in full, m.
constexpr float kPointSoundRadius = 8;

}  // namespace

void AudioSource::SetClip(Asset<AudioClip> clip) {
    // Setting the same clip again lets it play on. One-shots continue in either case.
    if (clip != clip_) StopClip();
    clip_ = std::move(clip);
}

void AudioSource::PlayFrom(float seconds) {
    StopClip();
    Begin(clip_, seconds, 1, /*oneShot=*/false);
}

void AudioSource::PlayOneShot(Asset<AudioClip> clip, float volumeScale) {
    Begin(std::move(clip), 0, volumeScale, /*oneShot=*/true);
}

float AudioSource::PlayPosition() const {
    const auto own = std::ranges::find(playbacks_, false, &Playback::oneShot);
    return own == playbacks_.end() ? 0 : static_cast<float>(own->position);
}

void AudioSource::OnEnable() {
    if (playOnCreate) Play();
}

void AudioSource::Begin(Asset<AudioClip> clip, float from, float volumeScale, bool oneShot) {
    if (!clip || !Running()) return;
    // NaN and negative starts become 0. A start past the end is cut to the length, from where the
    // next Advance wraps a looping clip and drops any other.
    const float position = from > 0 ? std::min(from, clip->Length()) : 0;
    playbacks_.push_back({Audio::Get().Enlist(*this), std::move(clip), position, volumeScale, oneShot});
}

void AudioSource::StopClip() {
    std::erase_if(playbacks_, [](const Playback& playback) { return !playback.oneShot; });
}

float AudioSource::Speed() const {
    // A pitch below the slowest, negative or NaN gives 0, which freezes the playbacks: they are
    // neither heard nor moved on.
    return pitch >= kSlowestPitch ? std::min(pitch, kFastestPitch) : 0;
}

float AudioSource::DistanceGain(float distance) const {
    // Testing the far limit first means that equal limits never reach the division by their
    // difference.
    if (distance >= maxDistance) return 0;
    if (distance <= minDistance) return 1;
    // Falls from 1 at minDistance to 0 at maxDistance. With limits 10 and 110, a distance of 95
    // leaves 0.15; the inverse roll-off then gives 10 / 95 times SmoothStep(0.5), about 0.05
    // instead of 0.105.
    const float left = InverseLerp(maxDistance, minDistance, distance);
    return rolloff == Rolloff::Linear ? left : minDistance / distance * SmoothStep(left / kLastStretch);
}

void AudioSource::CollectSounds(const Pose& ear, float masterVolume, float seconds, std::vector<Sound>& sounds) const {
    float gain = masterVolume * volume_ * boost;
    if (mute || gain < kQuietestGain || Speed() == 0) return;

    Vec3 place;
    if (spatialBlend > 0) {
        // The source's position as seen from the ear, with the listener's rotation undone.
        place = Inverse(ear.rotation) * (Owner().Position() - ear.position);
        if (!IsFinite(place)) return;
        const float distance = Length(place);
        // Blends distance in only as far as the sound is spatial: at a blend of 0.5, a distance
        // gain of 0.2 becomes 0.6. The direction likewise moves from straight ahead towards the
        // true place.
        gain *= Lerp(1, DistanceGain(distance), spatialBlend);
        place = Lerp(kForward * distance, place, spatialBlend);
    }
    for (const Playback& playback : playbacks_) {
        const bool loops = loop && !playback.oneShot;
        // `ending` makes the same sum as the coming Advance: at 1.99 s of a 2 s clip, a frame of
        // 0.02 s at speed 1 reaches 2.01, so the mixer learns of the end before the playback is
        // dropped.
        const Sound sound{.id = playback.id,
                          .clip = playback.clip,
                          .position = playback.position,
                          .gain = gain * playback.volumeScale,
                          .pitch = Speed(),
                          .place = place,
                          .placed = spatialBlend > 0,
                          .loops = loops,
                          .ending = !loops && playback.position + seconds * Speed() >= playback.clip->Length()};
        if (sound.gain >= kQuietestGain) sounds.push_back(sound);
    }
}

void AudioSource::Advance(float seconds) {
    for (Playback& playback : playbacks_) {
        playback.position += seconds * Speed();
        const double length = playback.clip->Length();
        if (loop && !playback.oneShot && playback.position >= length) {
            // Keeps the overshoot, so that a loop holds its time: 2.03 s in a 2 s clip becomes
            // 0.03.
            playback.position = std::fmod(playback.position, length);
        }
    }
    // The negated comparison also drops a NaN position, which is what fmod yields for a looping
    // clip of length 0.
    std::erase_if(playbacks_, [](const Playback& playback) { return !(playback.position < playback.clip->Length()); });
}

void PlayClipAtPoint(Asset<AudioClip> clip, const Vec3& point, float volume) {
    if (!clip) return;
    Object& object = CreateObject("point sound");
    object.SetPosition(point);
    auto& source = object.Add<AudioSource>();
    source.spatialBlend = 1;
    source.minDistance = kPointSoundRadius;
    source.SetVolume(volume);
    // The length must be read before the next statement moves the clip away.
    source.After(clip->Length(), [&object] { Destroy(object); });
    source.PlayOneShot(std::move(clip));
}

ENGINE_COMPONENT(AudioSource) {
    FIELDS(playOnCreate, loop, mute, pitch, boost, spatialBlend, minDistance, maxDistance, rolloff);
    METHODS(Play, Stop);
    // Writing this property goes through SetClip, so a different clip stops the old one here too.
    type.Property("clip", &AudioSource::Clip, &AudioSource::SetClip);
    type.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume);
    type.Property("playing", &AudioSource::Playing);
}

}  // namespace marvek
