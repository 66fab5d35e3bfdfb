#pragma once

#include "engine/audio/audio_source.h"

namespace marvek {

class SoundController;

/// An extra engine layer that swells and dies away within a band of revs.
struct EngineAudioHarmonic {
    enum class EngineHarmonicPlayCondition { ehpsAccelPressed, ehpsAccelReleased, ehpsEnyway, ehpsLimiter };

    Asset<AudioClip> sound;
    float minRPM = 0;
    float maxRPM = 0;
    float pitch = 1;   ///< at the top of the engine's range
    float volume = 1;  ///< in the middle of the band
    bool loop = true;
    bool playImmideately = true;
    EngineHarmonicPlayCondition playCondition = EngineHarmonicPlayCondition::ehpsAccelPressed;
    Vec3 localPosition;

    Ref<AudioSource> source;
    float v = 0;  ///< 1 while the condition holds
    float rpm_delta = 0;

    void Init(SoundController& controller);

    /// `factor` is the share of the engine's range that `rpm` has reached. Does nothing before `Init`.
    void SetHarmonic(float rpm, float engineMaxRPM, float factor, bool accelPressed, bool limiter);

    static void Describe(Description<EngineAudioHarmonic>& type);
};

}  // namespace marvek
