/*
 * Plays each requested clip on a temporary child object of its own, so that sounds can overlap,
 * and removes that object once the clip has run out.
 */
#include "driving/race/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

void AudioManager::PlaySoundById(const Vec3& pos, int sound) {
    LogInfo("PlaySoundById(id={})", sound);
    // An index out of range and an empty slot in the list both end here, before an object is made.
    if (!HasIndex(sounds, sound) || !sounds[sound]) {
        LogWarning("{}: there is no sound {}", Owner().Path(), sound);
        return;
    }
    Object& audio = CreateObject("audio", Owner());
    audio.SetLocalPose(pos, Quat());
    auto& source = audio.Add<AudioSource>();
    source.playOnCreate = false;
    source.spatialBlend = 1;
    source.loop = false;
    source.SetClip(sounds[sound]);
    source.Play();
    After(sounds[sound]->Length() + kLinger, [object = Ref<Object>(&audio)] { Destroy(object); });
}

COMPONENT(AudioManager) {
    FIELDS(sounds);
    METHODS(PlaySoundById);
}

}  // namespace marvek
