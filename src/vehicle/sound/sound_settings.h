#pragma once

#include "vehicle/sound/engine_audio_harmonic.h"

namespace marvek {

/// The layers of an engine's voice. A pitch factor is what the pitch gains over the engine's whole range.
struct EngineSoundSettings {
    Ref<Object> enginePosition;     ///< a child of the car; without it the engine sounds from the car's origin
    float engineStartSoundRPM = 0;  ///< where the range begins

    Asset<AudioClip> engineThrottle;
    float engineThrottleVolume = 0;
    float engineThrottlePitchFactor = 1;
    Asset<AudioClip> engineNoThrottle;
    float engineNoThrottleVolume = 0.35f;
    float engineNoThrottlePitchFactor = 1;

    Asset<AudioClip> engineHiRPM;
    float engineHiRPMvolume = 0;
    float engineHiRPMSoundStartRPM = 0;
    float engineHiRPMPitch = 0;
    bool HideEngineSoundOnHigh = false;  ///< the throttle layer gives way as that one comes in
    Asset<AudioClip> engineHi4;          ///< the voice of added power
    float hi4volume = 0;
    std::vector<EngineAudioHarmonic> harmonics;

    bool hasTurbo = false;  ///< these four are set by tuning parts
    float turbo_k = 1;
    bool hasDrossels = false;  ///< open throttle bodies
    Ref<AudioSource> muffler;
    Asset<AudioClip> engineTurbo;
    Asset<AudioClip> engineDrossels;
    Asset<AudioClip> blowOff1, blowOff2, blowOff3, blowOff4;

    Asset<AudioClip> startEngine;
    float startEngineVolume = 1;
    float startEnginePitch = 1;
};

/// Everything that is heard of a car besides its engine.
struct ChassisSoundSettings {
    Asset<AudioClip> transmission;
    float transmissionVolume = 1;
    float transmissionVolumeReverse = 1000;
    float transmissionSourcePitch = 1;
    Asset<AudioClip> shiftTrigger;
    float shiftTriggerVolume = 1;

    Asset<AudioClip> brakeNoise;
    float brakeNoiseVolume = 0.2f;
    Asset<AudioClip> ABSTrigger;
    float ABSTriggerVolume = 0.2f;
    Asset<AudioClip> skid;
    float skidVolume = 1;  ///< the most that a wheel's skid reaches
    float skidPitchFactor = 1;
    Asset<AudioClip> rollingNoiseGrass, rollingNoiseSand, rollingNoiseOffroad;
    Asset<AudioClip> wind;
    float windVolume = 1;

    Asset<AudioClip> crashHiSpeed;
    float crashHighVolume = 0.75f;
    Asset<AudioClip> crashLowSpeed;
    float crashLowVolume = 0.7f;
    Asset<AudioClip> crashBack1;
    float crashBack1Volume = 0.75f;
    Asset<AudioClip> crashBack2;
    float crashBack2Volume = 0.7f;
    Asset<AudioClip> scrapeNoise;
    float scrapeNoiseVolume = 1;
};

/// One source for each clip, made when the car starts.
struct CarSoundSources {
    Ref<AudioSource> engineThrottleSource, engineNoThrottleSource, engineHiRPMSource, engineHi4Source;
    Ref<AudioSource> engineTurboSource, engineDrosselsSource, startEngineSource;
    Ref<AudioSource> blowOff1Source, blowOff2Source, blowOff3Source, blowOff4Source;
    Ref<AudioSource> transmissionSource, shiftTriggerSource, brakeNoiseSource, ABSTriggerSource, windSource;
    Ref<AudioSource> crashHiSpeedSource, crashLowSpeedSource, crashBack1Source, crashBack2Source, scrapeNoiseSource;
    std::vector<Ref<AudioSource>> skidSource;          ///< one for each wheel
    std::vector<Ref<AudioSource>> rollingNoiseSource;  ///< the same, where there are kinds of ground
};

}  // namespace marvek
