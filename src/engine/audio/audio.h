#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/wav.h"
#include "engine/core/geometry.h"
#include "engine/scene/ref.h"
#include "engine/scene/system.h"

namespace marvek {

class AudioListener;
class AudioSource;
class Mixer;

/// Moves the sources on by game time, and hands those that can be heard to the mixer. The game sees the same
/// whether there is a sound card, a recording or neither.
class Audio final : public Service<Audio> {
public:
    /// When `headless`, no sound card is opened, and sound is mixed only for a recording.
    explicit Audio(bool headless);
    ~Audio() override;

    /// Headless only: keeps the stereo mix of the frames between the two calls.
    void StartRecording();
    Pcm StopRecording();

    /// The sounds being mixed, with those that are fading out.
    int VoiceCount() const;

    /// On every sound, over the listener's volume. Above 1 the mixer's limiter keeps the loudest moments from
    /// clipping.
    float mixGain = 1;

    void EndFrame() override;
    void Pause(bool paused) override;

private:
    friend class AudioListener;
    friend class AudioSource;

    /// Gives the id for a new playback of `source`.
    std::uint64_t Enlist(AudioSource& source);
    void DropStoppedSources();
    void Mix(float seconds);
    void Record(float seconds);

    bool headless_;
    bool paused_ = false;
    float volume_ = 1;
    std::uint64_t lastPlayback_ = 0;
    std::vector<AudioListener*> listeners_;  ///< the enabled ones
    std::vector<Ref<AudioSource>> sources_;  ///< the playing ones
    std::unique_ptr<Mixer> mixer_;           ///< null while nobody listens
    std::optional<Pcm> recording_;
    double recordedSeconds_ = 0;
};

}  // namespace marvek
