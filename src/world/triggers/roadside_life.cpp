/*
 * Answers whatever enters a trigger with a sound or an animation, using stored state to hold back
 * repeats.
 */
#include "world/triggers/roadside_life.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/scene/describe.h"

namespace marvek {

void SoundTrigger::OnTriggerEnter(Collider&) {
    constexpr float kPause = 10;  // s
    AudioSource& sound = *Get<AudioSource>();
    // The pause counts from the start of the last play, or from `OnStart`, so the first 10 s stay
    // silent.
    if (sound.Playing() || Time::SinceSceneLoad() - lastPlaytime <= kPause) return;
    sound.Play();
    lastPlaytime = Time::SinceSceneLoad();
}

void Cow::OnStart() {
    Get<Animation>()->Play(defaultAnimation);
}

void Cow::OnTriggerEnter(Collider&) {
    // Later entries find `live` false and do not restart the fall.
    if (!std::exchange(live, false)) return;
    Get<Animation>()->CrossFade("death");
    Get<AudioSource>()->Play();
}

void Cows::OnTriggerEnter(Collider& other) {
    // An empty reference counts as a dead cow, while an empty list passes and lets the sound play.
    if (std::ranges::all_of(cows, [](const Ref<Cow>& cow) { return cow && cow->live; }))
        SoundTrigger::OnTriggerEnter(other);
}

COMPONENT(SoundTrigger) {
    FIELDS(lastPlaytime);
}

COMPONENT(Cow) {
    FIELDS(defaultAnimation, live);
}

COMPONENT(Cows) {
    type.Extends<SoundTrigger>();
    FIELDS(cows);
}

COMPONENT(QorRotator) {
    FIELDS(rotation);
}

COMPONENT(AdavancedLayersSettings) {}

COMPONENT(QorWheel) {
    FIELDS(wheelMesh, cc);
}

}  // namespace marvek
