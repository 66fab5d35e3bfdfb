/*
 * Keeps the game's volume and the enabled listeners in the Audio service, where the list's order
 * of enabling decides who hears.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"
#include "engine/scene/describe.h"

namespace marvek {

float AudioListener::Volume() {
    return Audio::Get().volume_;
}

void AudioListener::SetVolume(float volume) {
    // NaN fails the comparison and so gives 0.
    Audio::Get().volume_ = volume > 0 ? Clamp01(volume) : 0;
}

void AudioListener::OnEnable() {
    Audio::Get().listeners_.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Audio::Get().listeners_, this);
}

ENGINE_COMPONENT(AudioListener) {
    type.Property("volume", [](const AudioListener&) { return AudioListener::Volume(); });
}

}  // namespace marvek
