/*
 * Turns contacts of the body into crash and scrape sounds. The start of a contact plays a blow by
 * its speed and angle, its duration keeps the scrape looping, and its end silences it. The scrape
 * source is shared with the bare rims of MixWheels, which is why rimScraping is asked before it is
 * muted.
 */
#include "engine/core/random.h"
#include "engine/physics/contact.h"
#include "vehicle/simulation/physic_materials.h"
#include "vehicle/sound/sound_controller.h"

namespace marvek {
namespace {

constexpr float kBlowPerSpeed = 0.1f;  ///< for each m/s
constexpr float kGlancingBlow = 0.3f;
constexpr float kHardBlow = 0.9f;
constexpr float kLastingScrapeShare = 0.1f;

/// 1 for a blow straight on, 0 for sliding along.
float Directness(const Contact& contact) {
    // A contact without points counts as pure sliding.
    return contact.points.empty() ? 0
                                  : std::abs(Dot(contact.points.front().normal, Normalized(contact.relativeVelocity)));
}

float Grinding(const Contact& contact) {
    return LengthSquared(contact.relativeVelocity) * (1 - Directness(contact));
}

/// False when the source is still busy.
bool PlayIfIdle(AudioSource& source, float volume) {
    if (source.Playing()) return false;
    source.SetVolume(volume);
    source.Play();
    return true;
}

}  // namespace

void SoundController::OnContactBegin(const Contact& contact) {
    if (!HearsContacts() || contact.own.Owner().Layer() == Layer::kWheel) return;
    collisionMaterial = contact.other.material;
    const bool soft =
        physicMaterials && collisionMaterial &&
        (collisionMaterial == physicMaterials->offRoad || collisionMaterial == physicMaterials->DirtTrack);
    const float force = Clamp01(kBlowPerSpeed * Length(contact.relativeVelocity));
    // At 8 m/s and a directness of 0.5 this is 0.8 * 0.8 = 0.64, which plays the low crash alone.
    // The high one needs more than 9 m/s.
    volumeFactor = soft ? 0 : force * std::min(Directness(contact) + kGlancingBlow, 1.0f);

    if (volumeFactor > kHardBlow) PlayIfIdle(*crashHiSpeedSource, volumeFactor * crashHighVolume);
    PlayIfIdle(*crashLowSpeedSource, volumeFactor * crashLowVolume);
    // A scrape already under way keeps its volume and its loop.
    if (!scrapeNoiseSource->Playing()) Scrape(Grinding(contact) * scrapeNoiseVolume, /*loop=*/false);
}

void SoundController::OnContactStay(const Contact& contact) {
    if (HearsContacts()) Scrape(Grinding(contact) * kLastingScrapeShare * scrapeNoiseVolume, /*loop=*/true);
}

void SoundController::OnContactEnd(const Contact& /*contact*/) {
    if (HearsContacts() && !rimScraping) scrapeNoiseSource->SetVolume(0);
}

void SoundController::Scrape(float volume, bool loop) {
    scrapeNoiseSource->SetVolume(volume);
    scrapeNoiseSource->loop = loop;
    // A playing clip is not started again, so repeated calls just adjust it.
    if (!scrapeNoiseSource->Playing()) scrapeNoiseSource->Play();
}

void SoundController::PlayBackCrashSound() {
    LogInfo("PlayBackCrashSound");
    if (!HearsContacts()) return;
    if (Random::Shared().Chance(0.5f)) {
        // If the chosen clip is still busy, the other one is not tried.
        if (PlayIfIdle(*crashBack1Source, crashBack1Volume)) LogInfo("play1");
    } else if (PlayIfIdle(*crashBack2Source, crashBack2Volume)) {
        LogInfo("play2");
    }
}

}  // namespace marvek
