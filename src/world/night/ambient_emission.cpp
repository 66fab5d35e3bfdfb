/*
 * Recomputes a glow colour at each frame from the scene's light and writes it to a list of
 * materials. The three components differ in their sources and weights: sun, ambient light and fog;
 * ambient light dimmed by fog; or one lamp and ambient light. They look up their sources once, at
 * the start, and share Write.
 */
#include "world/night/ambient_emission.h"

#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

constexpr float kClearAir = 0.01f;  ///< the most fogginess that counts as none

const Environment& Air() {
    return Graphics::Get().environment;
}

/// A background that hides the sky takes the sun with it.
Color ColorOf(const Ref<Light>& light) {
    return light ? light->color : kBlack;
}

}  // namespace

void FollowingEmission::Write(const Color& color) {
    static const PropertyId kEmission("_Emission");
    c = color;
    for (const Asset<Material>& material : mats) {
        // Empty entries in the list are skipped.
        if (material) material->SetColor(kEmission, c);
    }
}

void AmbientEmission::OnStart() {
    l = Find<Light>("Sunlight");
    sky = Find<Sky>("Sky");
}

void AmbientEmission::OnFrame() {
    // Without a sky the materials keep their last colour and SetNight stays as it was.
    if (!sky) return;
    const float fog = sky->Fogginess;
    if (fog <= kClearAir) {
        Write(((ColorOf(l) + Air().ambient * 0.8f) * 0.1f).WithAlpha(1));
    } else {
        // Fog takes the sun's share away and raises the overall factor from 0.2 towards 0.3. At a
        // fogginess of 1 the sun adds nothing, and an ambient of 0.5 gives 0.6 * 0.3 = 0.18 before
        // the fog colour's small part.
        Write((ColorOf(l) * (1 - fog) + Air().fogColor * (0.01f * fog) + Air().ambient * 1.2f) * (0.1f * fog + 0.2f));
    }
    TurnLight(sky->isNight);
}

void AmbientEmissionCustom::OnStart() {
    sky = Find<Sky>("Sky");
    use_sky = static_cast<bool>(sky);
}

void AmbientEmissionCustom::OnFrame() {
    const float fog = use_sky && sky && sky->Fogginess > kClearAir ? sky->Fogginess : 0;
    // Clear air or no sky gives 1.5 times the ambient light, a fogginess of 0.5 gives 0.75 times,
    // and 1 gives none.
    Write(Air().ambient * (1 - fog) * 1.5f);
}

void AmbientEmissionSimple::OnStart() {
    l = Find<Light>("Light");
}

void AmbientEmissionSimple::OnFrame() {
    // A light of 1 and an ambient of 0.5 give (1 + 0.6) * 0.2 = 0.32; without the light, 0.12
    // remains.
    Write(((ColorOf(l) + Air().ambient * 1.2f) * 0.2f).WithAlpha(1));
}

COMPONENT(AmbientEmission) {
    FIELDS(mats, l, c, SetNight, sky);
    METHODS(TurnLight);
}

COMPONENT(AmbientEmissionCustom) {
    FIELDS(mats, c, sky, use_sky);
}

COMPONENT(AmbientEmissionSimple) {
    FIELDS(mats, l, c);
}

}  // namespace marvek
