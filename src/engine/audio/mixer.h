#pragma once

#include <map>

#include "engine/audio/audio_clip.h"

namespace marvek {

/// One playback as the listener hears it in one frame.
struct Sound {
    std::uint64_t id = 0;  ///< the same from frame to frame
    Asset<AudioClip> clip;
    double position = 0;  ///< where a new voice joins in, s
    float gain = 1;       ///< with distance and all volumes worked in
    float pitch = 1;
    Vec3 place;  ///< in the listener's space
    bool placed = false;
    bool loops = false;
    bool ending = false;  ///< it reaches its end in this frame
};

/// OpenAL behind one question a frame: what is to be heard now? Voices come and go without a click, and a limiter
/// keeps their sum from clipping.
class Mixer {
public:
    enum class Output { SoundCard, Memory };

    static constexpr int kMemoryRate = 48'000;

    /// Of more sounds than this, the loudest are heard.
    static constexpr std::size_t kMostSounds = 48;

    /// Null when there is no such output.
    static std::unique_ptr<Mixer> Open(Output output);
    ~Mixer();

    /// `seconds` have passed since the last call. What played then and is not among `sounds` fades out.
    void Play(std::vector<Sound> sounds, float seconds);

    /// For `Output::Memory`: appends the next stereo frames of the mix.
    void Render(int frames, std::vector<float>& samples);

    int VoiceCount() const { return static_cast<int>(voices_.size() + leaving_.size()); }

private:
    struct Device;

    struct Voice {
        unsigned source = 0;
        Asset<AudioClip> clip;  ///< keeps its buffer alive
        bool ending = false;
        float fadeLeft = 0;  ///< once it is leaving, s
    };

    explicit Mixer(std::unique_ptr<Device> device);

    void Start(const Sound& sound);
    void Dismiss(Voice voice);
    void FreeFinishedVoices(float seconds);
    unsigned BufferOf(const Asset<AudioClip>& clip);
    void FreeUnusedBuffers();

    std::unique_ptr<Device> device_;
    std::map<std::uint64_t, Voice> voices_;  ///< by the id of their sound
    std::vector<Voice> leaving_;
    std::map<std::weak_ptr<AudioClip>, unsigned, std::owner_less<>> buffers_;
};

}  // namespace marvek
