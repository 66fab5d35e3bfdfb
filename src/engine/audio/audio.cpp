/*
 * Runs the sound once per frame: sources that stopped are dropped, the rest are collected for the
 * mixer, a recording takes its share, and then the playback positions move on. Positions follow
 * frame time and not the mixer, so they advance without one too.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"

namespace marvek {

Audio::Audio(bool headless) : headless_(headless) {
    if (headless) return;
    mixer_ = Mixer::Open(Mixer::Output::SoundCard);
    if (!mixer_) LogWarning("there is no sound card: playing silently");
}

Audio::~Audio() = default;

void Audio::StartRecording() {
    if (!headless_ || recording_)
        throw std::logic_error("a recording needs a headless game that is not being recorded");
    mixer_ = Mixer::Open(Mixer::Output::Memory);
    if (!mixer_) throw std::runtime_error("OpenAL cannot mix into memory");
    recording_ = Pcm{Mixer::kMemoryRate, 2};
    recordedSeconds_ = 0;
}

Pcm Audio::StopRecording() {
    if (!recording_) throw std::logic_error("nothing is being recorded");
    mixer_.reset();
    return *std::exchange(recording_, {});
}

int Audio::VoiceCount() const {
    return mixer_ ? mixer_->VoiceCount() : 0;
}

void Audio::EndFrame() {
    const float seconds = Time::Delta();
    DropStoppedSources();
    if (mixer_) Mix(seconds);
    if (recording_) Record(seconds);
    // While paused, mixing goes on at volume 0 and a recording still grows, but positions stand
    // still.
    if (paused_) return;
    for (const Ref<AudioSource>& source : sources_) source->Advance(seconds);
}

void Audio::Pause(bool paused) {
    paused_ = paused;
    // No frame may follow for as long as the pause lasts.
    if (paused && mixer_) mixer_->Play({}, 0);
}

std::uint64_t Audio::Enlist(AudioSource& source) {
    // The flag keeps a source in the list once, however many playbacks it starts. Ids begin at 1.
    if (!std::exchange(source.enlisted_, true)) sources_.emplace_back(source);
    return ++lastPlayback_;
}

void Audio::DropStoppedSources() {
    for (const Ref<AudioSource>& source : sources_) {
        // A source that is gone tests false; it is skipped here and erased below.
        if (source) source->enlisted_ = source->Playing();
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source || !source->enlisted_; });
}

void Audio::Mix(float seconds) {
    Pose ear;
    if (!listeners_.empty()) ear = {listeners_.back()->Owner().Position(), listeners_.back()->Owner().Rotation()};
    std::vector<Sound> sounds;
    const float volume = paused_ ? 0 : volume_ * mixGain;
    for (const Ref<AudioSource>& source : sources_) source->CollectSounds(ear, volume, seconds, sounds);
    mixer_->Play(std::move(sounds), seconds);
}

void Audio::Record(float seconds) {
    recordedSeconds_ += seconds;
    // Rounds the running total and not each frame, so errors do not add up. At a rate of 1000, two
    // frames of 0.0166 s give 17 and then 16 samples per channel.
    mixer_->Render(RoundToInt(recordedSeconds_ * recording_->rate) - recording_->Frames(), recording_->samples);
}

}  // namespace marvek
