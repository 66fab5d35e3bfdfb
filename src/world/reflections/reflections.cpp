/*
 * Keeps a global texture supplied with a recent picture of the surroundings. `UpdateProbe` places
 * the probe and starts a render, and `OnFrame` hands the texture over once that render has
 * finished. `updating` marks the time between the two, and `RenderId` tells which render is
 * awaited. `MarvekEffects` passes a new car or a changed setting on to the reflections.
 */
#include "world/reflections/reflections.h"

#include "engine/core/clock.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/reflection_probe.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "shell/startup/kept_objects.h"

namespace marvek {
namespace {

constexpr std::string_view kSettingKey = "reflections";
constexpr std::array<float, 4> kIntervals{60, 20, 1, 0};  ///< s, for each value of the setting
constexpr float kProbeHeight = 1;                         ///< above the car, m

}  // namespace

void SkyReflection::OnCreate() {
    lastProbeRenderTime = Time::Now();
    UpdateReflectionRefreshMode();
}

void SkyReflection::OnFrame() {
    // At interval 0 this asks again as soon as time has moved on, and `updating` turns the call
    // away until the picture is done, so one picture follows another without a pause.
    if (Time::Now() - lastProbeRenderTime > reflection_update_interval) UpdateProbe(player_car_transform);
    if (!updating || !probe->IsFinished(RenderId)) return;
    updating = false;
    Graphics::Get().globals.SetTexture(textureNameInShader, probe->GetTexture());
}

void SkyReflection::UpdateProbe(Ref<Object> car) {
    // Remembered even during a picture, or at the highest setting every other new car would never be followed.
    if (car) player_car_transform = car;
    // A second render would overwrite `RenderId` while `OnFrame` still waits for the first.
    if (updating) return;
    if (car) tempPos = car->Position();
    // If `car` is empty but one is remembered, `tempPos` keeps the last place.
    if (!player_car_transform) {
        if (const Ref<Object> place = FromStartPosOrCamera()) tempPos = place->Position();
    }
    probe->Owner().SetPosition(tempPos + kUp * kProbeHeight);
    probe->renderDynamicObjects = true;
    lastProbeRenderTime = Time::Now();
    RenderId = probe->Render();
    updating = true;
}

void SkyReflection::UpdateReflectionRefreshMode() {
    reflectionRefreshMode = ProtectedStore().GetInt(kSettingKey);
    const auto index = static_cast<std::size_t>(reflectionRefreshMode);
    // A value outside 0..3 leaves the interval as it was; a negative one turns into a huge index
    // in the cast and fails the same test.
    if (index < kIntervals.size()) reflection_update_interval = kIntervals[index];
}

Ref<Object> SkyReflection::FromStartPosOrCamera() {
    for (const char* name : {"StartPos", "CarPos"}) {
        if (const Ref<Object> place = Find(name)) return place;
    }
    return FindWithTag(Camera::kMainTag);
}

void MarvekEffects::OnCreate() {
    KeepFirstAcrossScenes(*this);
}

void MarvekEffects::UpdateProbes(Ref<Object> car) {
    for (const Ref<Object>& probe : probes) probe->Get<SkyReflection>()->UpdateProbe(car);
}

void MarvekEffects::UpdateReflectionRefreshMode() {
    reflectionRefreshMode = ProtectedStore().GetInt(kSettingKey);
    // Each reflection reads the store itself, so the new value must be stored before this call.
    // This goes by the object tree, whereas `UpdateProbes` goes by the `probes` list.
    for (const auto& reflection : Owner().GetAllInChildren<SkyReflection>()) reflection->UpdateReflectionRefreshMode();
}

void PlayerAsProbeAnchor::SetPlayerAsAnchor(Object& car) {
    Get<MeshRenderer>()->probeAnchor = car;
}

COMPONENT(SkyReflection) {
    FIELDS(probe, textureNameInShader, lastProbeRenderTime, reflectionRefreshMode, reflection_update_interval, updating,
           RenderId, player_car_transform, tempPos);
    METHODS(UpdateProbe, UpdateReflectionRefreshMode);
}

COMPONENT(MarvekEffects) {
    FIELDS(probes, reflectionRefreshMode);
    METHODS(UpdateProbes, UpdateReflectionRefreshMode);
}

COMPONENT(PlayerAsProbeAnchor) {}

}  // namespace marvek
