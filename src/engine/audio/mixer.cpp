#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace marvek {
namespace {

/// OpenAL glides to a new gain over one block of its mix. This outlasts any sound card's block, s.
constexpr float kFadeOutTime = 0.08f;

/// Sounds have a size, so that one that passes through the listener does not jump from ear to ear, m.
constexpr float kSoundRadius = 0.7f;

constexpr float kHighestGain = 16;

/// OpenAL Soft lists nearest, linear and then the cubic ones. Linear makes a slowed clip ring.
constexpr ALint kCubicResampler = 2;

bool IsPlaying(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Apply(ALuint source, const Sound& sound) {
    alSourcef(source, AL_GAIN, std::min(sound.gain, kHighestGain));
    alSourcef(source, AL_PITCH, sound.pitch);
    alSourcei(source, AL_LOOPING, sound.loops);
    alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, sound.placed ? AL_TRUE : AL_AUTO_SOFT);
    alSourcef(source, AL_SOURCE_RADIUS, sound.placed ? kSoundRadius : 0);
    // OpenAL's listener looks along -z, ours along +z.
    alSource3f(source, AL_POSITION, sound.place.x, sound.place.y, -sound.place.z);
}

/// OpenAL fades in a voice that starts anywhere but at the first frame, where it leaves the attack alone. A loop has
/// no attack, and its first sample may be anything.
void JoinIn(ALuint source, const Sound& sound) {
    const Pcm& pcm = sound.clip->Samples();
    const int frame = std::max(FloorToInt(sound.position * pcm.rate), sound.loops ? 1 : 0);
    alSourcei(source, AL_SAMPLE_OFFSET, std::min(frame, pcm.Frames() - 1));
    alSourcePlay(source);
}

}  // namespace

struct Mixer::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<Mixer> Mixer::Open(Output output) {
    auto opened = std::make_unique<Device>();
    std::vector<ALCint> settings{ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
    if (output == Output::Memory) {
        opened->device = alcLoopbackOpenDeviceSOFT(nullptr);
        settings.insert(settings.end(), {ALC_FREQUENCY, kMemoryRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE});
    } else {
        opened->device = alcOpenDevice(nullptr);
    }
    settings.push_back(0);
    if (opened->device) opened->context = alcCreateContext(opened->device, settings.data());
    if (!opened->context || !alcMakeContextCurrent(opened->context)) return nullptr;
    alDistanceModel(AL_NONE);  // a sound's gain includes its distance
    return std::unique_ptr<Mixer>(new Mixer(std::move(opened)));
}

Mixer::Mixer(std::unique_ptr<Device> device) : device_(std::move(device)) {}

Mixer::~Mixer() {
    for (const auto& [id, voice] : voices_) alDeleteSources(1, &voice.source);
    for (const Voice& voice : leaving_) alDeleteSources(1, &voice.source);
    for (const auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

void Mixer::Play(std::vector<Sound> sounds, float seconds) {
    if (sounds.size() > kMostSounds) {
        std::ranges::stable_sort(sounds, std::greater(), &Sound::gain);
        sounds.resize(kMostSounds);
    }
    FreeFinishedVoices(seconds);
    FreeUnusedBuffers();

    std::map<std::uint64_t, Voice> old = std::exchange(voices_, {});
    for (const Sound& sound : sounds) {
        auto known = old.extract(sound.id);
        if (!known) {
            Start(sound);
            continue;
        }
        Voice& voice = voices_.insert(std::move(known)).position->second;
        voice.ending = sound.ending;
        Apply(voice.source, sound);
        // A sound card runs a little ahead of the game, and may have passed the end before the loop was switched on.
        if (sound.loops && !IsPlaying(voice.source)) JoinIn(voice.source, sound);
    }
    for (auto& [id, voice] : old) Dismiss(std::move(voice));
}

void Mixer::Render(int frames, std::vector<float>& samples) {
    if (frames <= 0) return;
    const std::size_t start = samples.size();
    samples.resize(start + 2 * frames);
    alcRenderSamplesSOFT(device_->device, &samples[start], frames);
}

void Mixer::Start(const Sound& sound) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (!source) return;  // all are taken by voices that fade out; the sound asks again in the next frame
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(sound.clip)));
    alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, kCubicResampler);
    alSourcef(source, AL_MAX_GAIN, kHighestGain);
    Apply(source, sound);
    JoinIn(source, sound);
    voices_[sound.id] = {source, sound.clip, sound.ending};
}

void Mixer::Dismiss(Voice voice) {
    // A sound that ended by the game's clock rings out by the sound card's.
    voice.fadeLeft = voice.ending ? kInfinity : kFadeOutTime;
    if (!voice.ending) alSourcef(voice.source, AL_GAIN, 0);
    leaving_.push_back(std::move(voice));
}

void Mixer::FreeFinishedVoices(float seconds) {
    for (Voice& voice : leaving_) voice.fadeLeft -= seconds;
    std::erase_if(leaving_, [](const Voice& voice) {
        const bool finished = voice.fadeLeft <= 0 || !IsPlaying(voice.source);
        if (finished) alDeleteSources(1, &voice.source);
        return finished;
    });
}

unsigned Mixer::BufferOf(const Asset<AudioClip>& clip) {
    ALuint& buffer = buffers_[clip];
    if (!buffer) {
        const Pcm& pcm = clip->Samples();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(float)), pcm.rate);
    }
    return buffer;
}

void Mixer::FreeUnusedBuffers() {
    std::erase_if(buffers_, [](const auto& entry) {
        if (entry.first.expired()) alDeleteBuffers(1, &entry.second);
        return entry.first.expired();
    });
}

}  // namespace marvek
