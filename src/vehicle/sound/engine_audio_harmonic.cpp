/*
 * Fades an extra engine layer in and out over its band of revs, once Init has made its source and
 * measured the band.
 */
#include "vehicle/sound/engine_audio_harmonic.h"

#include "engine/scene/describe.h"
#include "vehicle/sound/sound_controller.h"

namespace marvek {

void EngineAudioHarmonic::Init(SoundController& controller) {
    source = controller.CreateAudioSource(localPosition, sound, loop, playImmideately);
    rpm_delta = maxRPM - minRPM;
}

void EngineAudioHarmonic::SetHarmonic(float rpm, float /*engineMaxRPM*/, float factor, bool accelPressed,
                                      bool limiter) {
    using enum EngineHarmonicPlayCondition;
    constexpr float kHalfTurn = 3.141f;
    if (!source) return;
    v = playCondition == ehpsEnyway || playCondition == (accelPressed ? ehpsAccelPressed : ehpsAccelReleased) ||
        (limiter && playCondition == ehpsLimiter);
    source->pitch = pitch * factor;
    // The volume follows half a sine wave: in a band from 2000 to 4000 it peaks at 3000. The
    // strict bounds also keep a band of no width from dividing by zero.
    source->SetVolume(minRPM < rpm && rpm < maxRPM ? std::sin((rpm - minRPM) * kHalfTurn / rpm_delta) * volume * v : 0);
}

RECORD(EngineAudioHarmonic) {
    FIELDS(sound, minRPM, maxRPM, pitch, volume, loop, playImmideately, playCondition, localPosition);
}

}  // namespace marvek
