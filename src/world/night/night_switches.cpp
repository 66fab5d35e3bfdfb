/*
 * Puts glowing materials and lamp objects into their day or night state. NightSwitch copies the
 * state from the sky at the start and calls Apply(), then calls it again only when a check finds a
 * change; the subclasses read isNight there. Slow switches check at intervals of their own, while
 * ForceIllumination never looks at the sky.
 */
#include "world/night/night_switches.h"

#include "engine/core/random.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

const PropertyId kGlow("_EmissionLM");

void SetOwnGlow(const Component& lamp, float glow) {
    lamp.Get<Renderer>()->OwnMaterial()->SetFloat(kGlow, glow);
}

}  // namespace

void NightSwitch::OnStart() {
    sky = Find<Sky>("Sky");
    isNight = sky && sky->isNight;
    Apply();
}

void NightSwitch::CheckNight() {
    // The exchange stores the new state before Apply() reads it and returns the old one, so one
    // change leads to one call.
    if (sky && std::exchange(isNight, sky->isNight) != sky->isNight) Apply();
}

void NightIlluminator::Apply() {
    for (const Asset<Material>& material : materials) {
        if (material) material->SetFloat(kGlow, isNight ? Brightness() : 0);
    }
}

void QorNightMeshes::Apply() {
    for (const Ref<Object>& mesh : nightMeshes) mesh->SetActive(isNight);
}

void SlowNightSwitch::OnStart() {
    constexpr int kShortestWait = 200;  // frames
    cc_max = kShortestWait + Random::Shared().Int(0, kShortestWait);
    NightSwitch::OnStart();
}

void SlowNightSwitch::OnFrame() {
    // The count must exceed cc_max: from 0, a cc_max of 250 puts the next look on the 251st frame.
    if (++cc <= cc_max) return;
    cc = 0;
    CheckNight();
}

void Illumination::Apply() {
    SetOwnGlow(*this, isNight ? NightValue : 0);
}

void nstolb::Apply() {
    for (const Ref<Object>& light : lights) light->SetActive(isNight);
}

void ForceIllumination::OnStart() {
    SetOwnGlow(*this, 4);
}

COMPONENT(NightIlluminator) {
    FIELDS(materials, sky, isNight);
}

COMPONENT(NightIlluminatorCustom) {
    FIELDS(materials, emission, sky, isNight);
}

COMPONENT(QorNightMeshes) {
    FIELDS(nightMeshes, sky, isNight);
}

COMPONENT(Illumination) {
    FIELDS(sky, cc, cc_max, NightValue);
    type.Property("nightPrepared", &Illumination::nightPrepared);
}

COMPONENT(nstolb) {
    FIELDS(sky, lights, cc, cc_max);
    type.Property("nightPrepared", &nstolb::nightPrepared);
}

COMPONENT(ForceIllumination) {}

}  // namespace marvek
