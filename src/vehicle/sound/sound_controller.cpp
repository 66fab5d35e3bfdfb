/*
 * Creates the car's audio sources and calls the methods that mix them. OnCreate finds out whether
 * the car belongs to another player, OnStart looks up the components and builds the sources, and
 * OnFrame and OnPhysicsStep then steer them. For another player's car, marked by netshadow,
 * OnFrame does nothing and OnPhysicsStep mixes the engine alone. Sources are made once and kept,
 * and those that loop start at zero volume until something turns them up.
 */
#include "vehicle/sound/sound_controller.h"

#include "engine/scene/describe.h"
#include "shell/utilities/u5.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/physic_materials.h"

namespace marvek {
namespace {

constexpr float kBlowOffVolume = 0.1f;

/// These are played at a few hundredths of full volume, and must still be heard over the engine.
constexpr float kBlowOffBoost = 6;
constexpr float kSkidBoost = 12;
constexpr float kRollingBoost = 3;

/// How far another player's engine carries, m.
constexpr float kRemoteEngineRange = 30;
constexpr float kRemoteTurboRange = 20;

}  // namespace

void SoundController::OnCreate() {
    online = U5::IsOnline();
    // Offline np is not looked up, and netshadow keeps the value it had.
    if (!online) return;
    np = Get<RemoteEngine>();
    const Ref<CarOwner> owner = Get<CarOwner>();
    // A car without a CarOwner counts as the player's own.
    netshadow = owner && !owner->IsLocalPlayer();
}

void SoundController::OnStart() {
    cardynamics = Get<CarDynamics>();
    drivetrain = Get<Drivetrain>();
    axles = Get<Axles>();
    // May be found on a parent or not at all. The wheel sounds allow for its absence.
    physicMaterials = Owner().GetInParents<PhysicMaterials>();
    ax = Get<AxisCarController>();
    // Keeps a controller that was already set, for example by FollowController.
    if (!carController) carController = Get<CarController>();

    Vec3 engine = enginePosition ? enginePosition->LocalPosition() : Vec3();
    // Puts another player's engine on the car's centre line.
    if (netshadow) engine.x = 0;
    CreateEngineSources(engine);
    CreateChassisSources(engine);
    // Needs axles and physicMaterials, so the lookups above have to be done by now.
    CreateWheelSources();
}

void SoundController::FollowController(Ref<CarController> active, Ref<AxisCarController> /*axis*/) {
    carController = active;
}

void SoundController::OnFrame() {
    if (netshadow) return;
    if (carController) {
        if (carController->ABSTriggered) ABSTriggerSource->PlayOneShot(ABSTrigger);
        // Braking and wheel speed count together: a full brake of 1 at 10 m/s reaches
        // brakeNoiseVolume, and at 5 m/s half of it. The absolute value makes it work in reverse
        // too.
        brakeNoiseSource->SetVolume(Clamp01(std::abs(carController->brake * AverageWheelVelo()) * 0.1f) *
                                    brakeNoiseVolume);
    }
    // The starter is heard until the revs reach minRPM. Its source loops, so it has to be stopped
    // by hand.
    const bool cranking = drivetrain->startEngine && drivetrain->rpm < drivetrain->minRPM;
    if (!cranking) {
        startEngineSource->Stop();
    } else if (!startEngineSource->Playing()) {
        startEngineSource->Play();
    }
}

void SoundController::OnPhysicsStep() {
    // The methods below use the player's own drivetrain and wheels, and are skipped for a remote
    // car.
    if (netshadow) return MixRemoteEngine();
    PlayRequestedSounds();
    MixOwnEngine();
    MixTransmission();
    MixWind();
    MixWheels();
    // The two volumes are otherwise set just once, at creation. In the editor a changed setting is
    // heard at once.
    if (InEditor()) {
        shiftTriggerSource->SetVolume(shiftTriggerVolume);
        ABSTriggerSource->SetVolume(ABSTriggerVolume);
    }
}

// Each source gets a child object of its own, so that it can sit at its own place on the car.
AudioSource& SoundController::CreateAudioSource(const Vec3& position, Asset<AudioClip> clip, bool loop, bool playNow) {
    Object& object = CreateObject("audio", Owner());
    object.SetLocalPosition(position);
    auto& source = object.Add<AudioSource>();
    source.SetClip(std::move(clip));
    source.spatialBlend = 1;
    source.minDistance = kFullVolumeRadius;
    source.playOnCreate = false;
    source.loop = loop;
    // Done before Play, so that a loop is not heard before its first mix. A source that does not
    // loop keeps its default volume, and a loop that nobody mixes needs a volume from its caller.
    if (loop) source.SetVolume(0);
    if (playNow) source.Play();
    return source;
}

void SoundController::CreateEngineSources(const Vec3& engine) {
    // Harmonics without a source stay silent, as SetHarmonic returns early.
    if (!netshadow) {
        for (EngineAudioHarmonic& harmonic : harmonics) harmonic.Init(*this);
    }
    engineDrosselsSource = CreateAudioSource(engine, engineDrossels, true, true);
    engineHi4Source = CreateAudioSource(engine, engineHi4, true, true);
    engineTurboSource = CreateAudioSource(engine, engineTurbo, true, true);
    engineThrottleSource = CreateAudioSource(engine, engineThrottle, true, true);
    engineNoThrottleSource = CreateAudioSource(engine, engineNoThrottle, true, true);
    engineHiRPMSource = CreateAudioSource(engine, engineHiRPM, true, true);
    if (netshadow) {
        for (auto source : {engineDrosselsSource, engineHi4Source, engineThrottleSource}) {
            source->maxDistance = kRemoteEngineRange;
        }
        engineTurboSource->maxDistance = kRemoteTurboRange;
    }

    startEngineSource = CreateAudioSource(engine, startEngine, true, false);
    // Needed because the source loops and was therefore created at zero volume.
    startEngineSource->SetVolume(startEngineVolume);
    startEngineSource->pitch = startEnginePitch;

    // The pairs hold the addresses of the members, so the loop fills the members themselves.
    for (auto [source, clip] : {std::pair{&blowOff1Source, blowOff1},
                                {&blowOff2Source, blowOff2},
                                {&blowOff3Source, blowOff3},
                                {&blowOff4Source, blowOff4}}) {
        *source = CreateAudioSource(engine, clip, false, false);
        (*source)->SetVolume(kBlowOffVolume * turbo_k);
        (*source)->boost = kBlowOffBoost;
    }
}

void SoundController::CreateChassisSources(const Vec3& engine) {
    transmissionSource = CreateAudioSource(engine, transmission, true, true);
    brakeNoiseSource = CreateAudioSource(engine, brakeNoise, true, true);
    windSource = CreateAudioSource(engine, wind, true, true);
    // Neither loops nor plays yet. Scrape starts it and sets its loop each time.
    scrapeNoiseSource = CreateAudioSource(engine, scrapeNoise, false, false);
    ABSTriggerSource = CreateAudioSource(engine, ABSTrigger, false, false);
    ABSTriggerSource->SetVolume(ABSTriggerVolume);
    shiftTriggerSource = CreateAudioSource(engine, shiftTrigger, false, false);
    shiftTriggerSource->SetVolume(shiftTriggerVolume);

    // The crash sounds come from the car's origin, not from the point of contact.
    crashHiSpeedSource = CreateAudioSource({}, crashHiSpeed, false, false);
    crashLowSpeedSource = CreateAudioSource({}, crashLowSpeed, false, false);
    crashBack1Source = CreateAudioSource({}, crashBack1, false, false);
    crashBack2Source = CreateAudioSource({}, crashBack2, false, false);
}

void SoundController::CreateWheelSources() {
    // Sources are added in the order of allWheels, since MixWheels and MixTire use one index for
    // both.
    for (const Ref<Wheel>& wheel : axles->allWheels) {
        const Vec3 position = Owner().PointToLocal(wheel->Owner().Position());
        skidSource.push_back(CreateAudioSource(position, skid, true, false));
        skidSource.back()->boost = kSkidBoost;
        // The count already includes the new source, so the first wheel starts at 0.38 of the
        // clip, the second at 0.76 and the third at 0.14.
        PlayOutOfStep(*skidSource.back(), Count(skidSource));
        if (!physicMaterials) continue;
        // Has no clip yet. MixTire picks one by the ground and starts it.
        rollingNoiseSource.push_back(CreateAudioSource(position, nullptr, true, false));
        rollingNoiseSource.back()->boost = kRollingBoost;
    }
}

COMPONENT(SoundController) {
    FIELDS(enginePosition, engineStartSoundRPM, engineThrottle, engineThrottleVolume, engineThrottlePitchFactor,
           engineNoThrottle, engineNoThrottleVolume, engineNoThrottlePitchFactor, engineHiRPM, engineHiRPMvolume,
           engineHiRPMSoundStartRPM, engineHiRPMPitch, HideEngineSoundOnHigh, engineHi4, hi4volume, harmonics);
    FIELDS(hasTurbo, turbo_k, hasDrossels, muffler, mufflerVolume, engineTurbo, engineDrossels, blowOff1, blowOff2,
           blowOff3, blowOff4, startEngine, startEngineVolume, startEnginePitch);
    FIELDS(transmission, transmissionVolume, transmissionVolumeReverse, transmissionSourcePitch, shiftTrigger,
           shiftTriggerVolume, brakeNoise, brakeNoiseVolume, ABSTrigger, ABSTriggerVolume, skid, skidVolume,
           skidPitchFactor, rollingNoiseGrass, rollingNoiseSand, rollingNoiseOffroad, wind, windVolume);
    FIELDS(crashHiSpeed, crashHighVolume, crashLowSpeed, crashLowVolume, crashBack1, crashBack1Volume, crashBack2,
           crashBack2Volume, scrapeNoise, scrapeNoiseVolume);
    // Unlike the settings above, these are values that the code itself writes as it runs.
    FIELDS(netshadow, lastBOffPlayTime, volumeFactor, rimScraping);
    METHODS(PlayBlowOff, PlayBackCrashSound);
}

}  // namespace marvek
