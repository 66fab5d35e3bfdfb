/*
 * Mixes the engine's layers from revs, throttle and boost, and plays the shift and blow-off sounds
 * that the drivetrain has asked for. MixOwnEngine reads the drivetrain, MixRemoteEngine the state
 * in np, and both pass an EngineLoad to MixSideLayers. SetThrottleLayer has to come after that,
 * because it subtracts the volume that the high-rev layer has just been given.
 */
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "vehicle/simulation/drivetrain.h"
#include "vehicle/sound/sound_controller.h"

namespace marvek {
namespace {

constexpr float kRestingPitch = 0.5f;      ///< of the layers that do not fall to a standstill with the revs
constexpr float kOffThrottleShare = 0.2f;  ///< of the throttle layer, heard with the pedal up
constexpr float kTurboShare = 0.5f;
constexpr float kIntakeShare = 1.1f;
constexpr float kBlowOffRest = 1;  ///< s
constexpr float kRemoteRevsSmoothing = 0.1f;

}  // namespace

float SoundController::Revs(float rpm) const {
    // The divisor is the top speed and not the span: with a start at 1000 and a maximum of 8000,
    // full revs give 0.875. Below the start the result is negative.
    return (rpm - engineStartSoundRPM) / drivetrain->startMaxRPM;
}

void SoundController::PlayRequestedSounds() {
    // Reading the flag also clears it, so one shift sounds once.
    if (std::exchange(drivetrain->shiftTriggered, false)) {
        shiftTriggerSource->PlayOneShot(shiftTrigger);
        drivetrain->soundPlayed = true;
    }
    if (drivetrain->blowOffPlay && !drivetrain->boffsoundPlayed) {
        // The request is used up even if PlayBlowOff stays silent because the last one was too
        // recent.
        PlayBlowOff();
        drivetrain->blowOffPlay = false;
        drivetrain->boffsoundPlayed = true;
    }
}

void SoundController::PlayBlowOff() {
    // The four sources are created together, so testing the first is enough. It is null until
    // OnStart has run.
    if (!blowOff1Source || Time::SinceSceneLoad() < lastBOffPlayTime + kBlowOffRest) return;
    const std::array valves{blowOff1Source, blowOff2Source, blowOff3Source, blowOff4Source};
    AudioSource& valve = *Random::Shared().Pick(valves);
    valve.PlayOneShot(valve.Clip());
    lastBOffPlayTime = Time::SinceSceneLoad();
}

void SoundController::MixOwnEngine() {
    const EngineLoad load{drivetrain->rpm, Revs(drivetrain->rpm), drivetrain->throttle};
    // At revs of 0.8 and a factor of 1 the throttle layer gets a pitch of 1.3.
    const float rise = load.revs * engineThrottlePitchFactor;
    MixSideLayers(load);
    engineTurboSource->pitch = kRestingPitch + kTurboShare * rise * drivetrain->actual_boost;
    SetThrottleLayer(load.revs * (load.throttle + kOffThrottleShare) * engineThrottleVolume, kRestingPitch + rise);
    if (muffler) {
        // Follows SetThrottleLayer, so that the muffler copies this step's volume and pitch.
        muffler->SetVolume(engineThrottleSource->Volume() * mufflerVolume);
        muffler->pitch = engineThrottleSource->pitch;
    }
}

void SoundController::MixRemoteEngine() {
    if (!np) return;
    // The remote throttle is just on or off here, and the revs are clamped, unlike those of the
    // own engine.
    const EngineLoad load{np->state_rpm, Clamp01(Revs(np->state_rpm)), np->state_throttle ? 1.0f : 0.0f};
    const float rise = load.revs * engineThrottlePitchFactor;
    shadow_rpm = Lerp(shadow_rpm, load.rpm, kRemoteRevsSmoothing);
    MixSideLayers(load);
    engineTurboSource->pitch = kRestingPitch + kTurboShare * rise;
    SetThrottleLayer(np->state_throttle ? 1 : kOffThrottleShare * load.revs * engineThrottleVolume, rise);
}

/// Turbo and intake follow the throttle layer as it was in the step before.
void SoundController::MixSideLayers(const EngineLoad& load) {
    const float rise = load.revs * engineThrottlePitchFactor;
    const float loudness = engineThrottleSource->Volume();

    engineNoThrottleSource->SetVolume(load.revs * (1 - load.throttle) * engineNoThrottleVolume);
    engineNoThrottleSource->pitch = load.revs * engineNoThrottlePitchFactor;
    engineTurboSource->SetVolume(hasTurbo ? kTurboShare * turbo_k * (loudness + drivetrain->actual_boost) : 0);
    engineDrosselsSource->SetVolume(hasDrossels ? kIntakeShare * loudness : 0);
    engineDrosselsSource->pitch = kRestingPitch + rise;
    engineHi4Source->SetVolume(load.revs * hi4volume);
    engineHi4Source->pitch = rise;
    // Grows in a straight line from the starting revs: with a start at 5000 and a maximum of 8000,
    // 6500 gives half of engineHiRPMvolume.
    engineHiRPMSource->SetVolume(engineHiRPMvolume * (load.rpm - engineHiRPMSoundStartRPM) /
                                 (drivetrain->startMaxRPM - engineHiRPMSoundStartRPM));
    engineHiRPMSource->pitch = load.revs * engineHiRPMPitch;
    // On another player's car the harmonics were never given a source, so these calls do nothing.
    for (EngineAudioHarmonic& harmonic : harmonics) {
        harmonic.SetHarmonic(load.rpm, drivetrain->startMaxRPM, load.revs, load.throttle > 0.5f,
                             drivetrain->limiter_sound);
    }
}

void SoundController::SetThrottleLayer(float volume, float pitch) {
    // The high-rev layer is taken off after the clamp, so it lowers even a throttle layer at full
    // volume.
    engineThrottleSource->SetVolume(Clamp01(volume) - (HideEngineSoundOnHigh ? engineHiRPMSource->Volume() : 0));
    engineThrottleSource->pitch = pitch;
}

}  // namespace marvek
