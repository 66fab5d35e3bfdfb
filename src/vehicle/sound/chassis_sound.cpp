/*
 * Sets the volume and pitch of gears, wind and tyres from the present state of the car, and starts
 * wheel clips that are not yet playing. MixWheels goes through the wheels by index, so skidSource,
 * rollingNoiseSource and allWheels must keep the same order. A tyre either squeals or makes the
 * rolling noise of its ground, while bare rims share one scraping source with the contact sounds.
 */
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/physic_materials.h"
#include "vehicle/sound/sound_controller.h"

namespace marvek {
namespace {

constexpr float kCoastingWhineLoss = 0.25f;
constexpr float kWhinePitchPerSpin = 0.01f;  ///< for each rad/s of the differential, in top gear
constexpr float kWindPerSquaredSpeed = 0.0002f;
constexpr float kWindShareInCabin = 0.1f;
constexpr float kSkidPerSlip = 0.001f;  ///< for each m/s
constexpr float kQuietestTire = 0.01f;

/// How a wheel's noise grows for each rad/s that it spins and each m/s that it slides.
struct Roughness {
    float perSpin;
    float perSlip;

    // A bare rim at 30 rad/s that slides at 10 m/s gives 0.3 + 0.35 = 0.65.
    float VolumeOf(const Wheel& wheel) const {
        return Clamp01(perSpin * std::abs(wheel.angularVelocity) + perSlip * std::abs(wheel.slipVelo));
    }
};

constexpr Roughness kBareRim{0.01f, 0.035f};
constexpr Roughness kSoftGround{0.01f, 0.035f};
constexpr Roughness kStonyGround{0.001f, 0.001f};

struct RollingNoise {
    Asset<AudioClip> clip;
    Roughness roughness;
};

/// Empty on hard ground, where tyres squeal instead.
std::optional<RollingNoise> RollingNoiseOn(const Asset<SurfaceMaterial>& ground, const PhysicMaterials& kinds,
                                           const ChassisSoundSettings& clips) {
    if (!ground || ground == kinds.track) return {};
    // The ground is not null from here on, so a kind that was left unset matches nothing.
    if (ground == kinds.grass) return {{clips.rollingNoiseGrass, kSoftGround}};
    if (ground == kinds.sand) return {{clips.rollingNoiseSand, kSoftGround}};
    if (ground == kinds.offRoad || ground == kinds.DirtTrack) return {{clips.rollingNoiseOffroad, kStonyGround}};
    return {};
}

float Gated(float volume) {
    return volume > kQuietestTire ? volume : 0;
}

}  // namespace

// The speeds keep their signs, so wheels that turn opposite ways cancel out.
float SoundController::AverageWheelVelo() const {
    if (!axles || axles->allWheels.empty()) return 0;
    float sum = 0;
    for (const Ref<Wheel>& wheel : axles->allWheels) sum += wheel->wheelTireVelo;
    return sum / static_cast<float>(axles->allWheels.size());
}

void SoundController::MixTransmission() {
    // Without a gear the reduction would be zero, and the volume below is divided by it.
    if (drivetrain->clutch.GetClutchPosition() == 0 || drivetrain->ratio == 0) return transmissionSource->SetVolume(0);
    // 1 in top gear. A ratio of 12 against a last one of 3 gives 4: a quarter of the volume at
    // four times the pitch.
    const float reduction = std::abs(drivetrain->ratio / drivetrain->lastGearRatio);
    const float volume = drivetrain->ratio > 0 ? transmissionVolume : transmissionVolumeReverse;
    transmissionSource->SetVolume(volume * (1 - kCoastingWhineLoss * (1 - drivetrain->throttle)) / reduction);
    transmissionSource->pitch =
        std::abs(kWhinePitchPerSpin * drivetrain->differentialSpeed) * transmissionSourcePitch * reduction;
}

void SoundController::MixWind() {
    const bool inside = ax && ax->cam && ax->cam->camMode == CameraMode::InsideCar;
    // With a windVolume of 1 this is full from a speed of about 71 on.
    const float volume = Clamp01(windVolume * Square(drivetrain->velo) * kWindPerSquaredSpeed);
    windSource->SetVolume(inside ? volume * kWindShareInCabin : volume);
}

void SoundController::MixWheels() {
    // All wheels share the one source, so a sound tyre must not undo what a bare rim has asked for.
    float rimVolume = 0;
    rimScraping = false;
    for (int i = 0; i < Count(skidSource); ++i) {
        const Wheel& wheel = *At(axles->allWheels, i);
        // A wheel skipped here keeps the volumes it last had.
        if (wheel.onDyno) continue;
        MixTire(i);
        if (!wheel.rimScraping) continue;
        rimScraping = true;
        rimVolume = std::max(rimVolume, kBareRim.VolumeOf(wheel));
    }
    if (rimScraping) {
        Scrape(rimVolume * scrapeNoiseVolume, /*loop=*/true);
    } else {
        // Lets the clip run out to its end instead of cutting it off.
        scrapeNoiseSource->loop = false;
    }
}

void SoundController::MixTire(int index) {
    const Wheel& wheel = *axles->allWheels[index];
    const auto noise = physicMaterials ? RollingNoiseOn(wheel.physicMaterial, *physicMaterials, *this) : std::nullopt;
    skidSource[index]->pitch = skidPitchFactor;
    // A slide at 20 m/s gives 0.02, if skidVolume allows it; one at 8 m/s gives 0.008, which Gated
    // silences.
    skidSource[index]->SetVolume(noise ? 0 : Gated(Clamp(std::abs(wheel.slipVelo) * kSkidPerSlip, 0, skidVolume)));
    // Without the materials CreateWheelSources adds no rolling sources, so there is nothing to
    // index below.
    if (!physicMaterials) return;

    AudioSource& rolling = *rollingNoiseSource[index];
    rolling.SetVolume(noise && wheel.onGroundDown ? Gated(noise->roughness.VolumeOf(wheel)) : 0);
    if (!noise) return;
    rolling.SetClip(noise->clip);
    if (!rolling.Playing()) PlayOutOfStep(rolling, index);
}

void SoundController::PlayOutOfStep(AudioSource& source, int wheelIndex) {
    constexpr float kLead = 0.38f;  // of the clip, from one wheel to the next
    // Keeps the wheels from sounding as one. Index 3 starts at 0.14 of the clip, as 1.14 wraps
    // round.
    if (source.Clip()) source.PlayFrom(Repeat(kLead * static_cast<float>(wheelIndex), 1) * source.Clip()->Length());
}

}  // namespace marvek
