#pragma once

#include "common/car_roles.h"
#include "engine/physics/surface_material.h"
#include "vehicle/controller/roles.h"
#include "vehicle/simulation/roles.h"
#include "vehicle/sound/sound_settings.h"

namespace marvek {

class Axles;
class CarDynamics;
class Drivetrain;
class PhysicMaterials;
class Wheel;

/// A car's mixing desk, on its root: it makes a source for each sound, and in each step sets their volumes and pitches
/// from the simulation. Of another player's car only the engine is heard.
class SoundController : public Component,
                        public EngineSoundSettings,
                        public ChassisSoundSettings,
                        public CarSoundSources,
                        public MufflerSound,
                        public ControllerFollower {
public:
    /// All of a car's sounds are at full volume within this, which takes in the chase camera, m.
    static constexpr float kFullVolumeRadius = 6;

    bool online = false;
    bool netshadow = false;  ///< another player's car
    Ref<RemoteEngine> np;
    float shadow_rpm = 0;  ///< its revs, smoothed

    float lastBOffPlayTime = 0;                ///< s since the scene was loaded
    float volumeFactor = 0;                    ///< how hard the last blow was, 0..1
    Asset<SurfaceMaterial> collisionMaterial;  ///< and what it struck
    bool rimScraping = false;

    Ref<CarController> carController;
    Ref<AxisCarController> ax;
    Ref<CarDynamics> cardynamics;
    Ref<Drivetrain> drivetrain;
    Ref<PhysicMaterials> physicMaterials;
    Ref<Axles> axles;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Contact& contact) override;
    void OnContactStay(const Contact& contact) override;
    void OnContactEnd(const Contact& contact) override;
    void FollowController(Ref<CarController> active, Ref<AxisCarController> axis) override;

    /// A 3D source on a new child at `position`. A looping one begins silent.
    AudioSource& CreateAudioSource(const Vec3& position, Asset<AudioClip> clip, bool loop, bool playNow);

    /// At most once a second.
    void PlayBlowOff();

    /// The car has been run into from behind.
    void PlayBackCrashSound();

    /// The mean speed of the treads, m/s.
    float AverageWheelVelo() const;

private:
    /// What the engine's layers follow.
    struct EngineLoad {
        float rpm;
        float revs;      ///< the share of the range that `rpm` has reached
        float throttle;  ///< 0..1
    };

    void CreateEngineSources(const Vec3& engine);
    void CreateChassisSources(const Vec3& engine);
    void CreateWheelSources();

    float Revs(float rpm) const;
    void PlayRequestedSounds();
    void MixOwnEngine();
    void MixRemoteEngine();
    void MixSideLayers(const EngineLoad& load);
    void SetThrottleLayer(float volume, float pitch);

    void MixTransmission();
    void MixWind();
    void MixWheels();
    void MixTire(int index);

    /// Wheels that played one clip in step would sound as a single one, and ring as in a pipe.
    static void PlayOutOfStep(AudioSource& source, int wheelIndex);

    bool HearsContacts() const { return !netshadow && scrapeNoiseSource; }
    void Scrape(float volume, bool loop);
};

}  // namespace marvek
