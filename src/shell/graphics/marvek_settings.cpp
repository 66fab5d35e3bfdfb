/*
 * Loads the stored graphics settings, then steers a detail level by the measured frame rate. Every
 * frame the base class updates its measurement, UpdateDetail may move the level, and
 * OptimizeDistances turns the level into cull distances for the camera. SetDetailLevel also
 * decides on shadows, fog and traffic. InitIfNeed has to come before these, since it finds the
 * camera, the sky and the roads.
 */
#include "shell/graphics/marvek_settings.h"

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/store/store.h"

namespace marvek {
namespace {

constexpr float kNearClip = 0.15f;          // m
constexpr int kShortestFirstFarClip = 100;  // m
constexpr float kDetailStepInterval = 1;    // s
constexpr int kHighestLevel = 100;
constexpr int kShadowsAbove = 90;
constexpr int kFogAbove = 50;
constexpr int kDropThatThinsTraffic = 20;

/// None in the dead band from 40 to 55. A step of 0 still applies the rules for shadows and fog.
std::optional<int> DetailStep(float fps) {
    constexpr std::pair<float, int> kStepBelow[]{{10, -30}, {20, -20}, {30, -10}, {40, 0}};
    constexpr float kClimbAbove = 55;
    for (const auto& [rate, step] : kStepBelow) {
        // The first limit above the rate wins, so the limits must rise: 25 passes 10 and 20 and
        // gives -10, while 35 gives 0.
        if (fps < rate) return step;
    }
    return fps > kClimbAbove ? std::optional(1) : std::nullopt;
}

int Setting(std::string_view key) {
    return ProtectedStore().GetInt(key, MarvekSettings::kUnset);
}

void SetLightShadows(bool on) {
    for (const Ref<Light>& light : FindAll<Light>(Search::All))
        light->shadows = on ? LightShadows::Soft : LightShadows::None;
}

void ApplyClouds() {
    const int clouds = Setting("clouds");
    // Unset reads as -1 and leaves the clouds as the scene has them.
    if (const auto renderer = Find<Renderer>("Clouds"); renderer && clouds >= 0) renderer->SetEnabled(clouds != 0);
}

void ApplyHands() {
    const auto game = FindRole<PlayerHands>("GameControl");
    const Ref<Object> hands = game ? game->HandsObject() : nullptr;
    const int choice = Setting("hands");
    // Here unset counts as a choice and shows the hands, since -1 is not 0; only 0 hides them.
    if (hands && choice >= MarvekSettings::kUnset && choice <= 1) hands->SetActive(choice != 0);
}

}  // namespace

void MarvekSettings::InitIfNeed() {
    if (inited) return;
    if (Contains(SceneName(), "way")) FindRoads();
    // The base class's OnCreate, which does this, is overridden and does not run.
    timeleft = updateInterval;
    defaultShadows = ProtectedStore().GetBool("shadows", false);
    autodetail = ProtectedStore().GetBool("autodetail", true);
    mincutdistance = static_cast<float>(ProtectedStore().GetInt("mincutdistance", 200));
    sky = FindRole<FogSwitch>("Sky");
    SetUpCamera();
    SetLightShadows(defaultShadows);
    LoadDetailLevel();
    inited = true;
}

void MarvekSettings::FindRoads() {
    road1 = FindRole<TrafficLimit>("Road1");
    road2 = FindRole<TrafficLimit>("Road2");
    control_road1 = static_cast<bool>(road1);
    control_road2 = static_cast<bool>(road2);
}

void MarvekSettings::SetUpCamera() {
    mainCam = Find<Camera>("Cam");
    if (!mainCam) return;
    mainCam->nearClip = kNearClip;
    if (const int far = Setting("farclip"); far > kShortestFirstFarClip) mainCam->farClip = static_cast<float>(far);
}

void MarvekSettings::UpdateSettings() {
    // Unset must not reach the graphics as level -1.
    if (const int quality = Setting("quality"); quality != kUnset) Graphics::Get().SetQualityLevel(quality);
    if (const int far = Setting("farclip"); far > 0 && mainCam) mainCam->farClip = static_cast<float>(far);
    showFPS = Setting("fps") == 1;
    ApplyClouds();
    if (SceneName() != "garage") ApplyHands();
}

void MarvekSettings::Reload() {
    // InitIfNeed returns at once while this is set.
    inited = false;
    InitIfNeed();
    UpdateSettings();
}

void MarvekSettings::LoadDetailLevel() {
    detailLevel = Clamp(ProtectedStore().GetInt("detailLevel", kFirstDetailLevel), 1, kFirstDetailLevel);
}

void MarvekSettings::SaveDetailLevel() const {
    ProtectedStore().SetInt("detailLevel", detailLevel);
}

void MarvekSettings::OnFrame() {
    // Comes first, so that the step below works with the newest rate.
    FrameRateMeter::OnFrame();
    if (autodetail) UpdateDetail();
    OptimizeDistances();
}

void MarvekSettings::OnOverlay() {
    if (showFPS) DrawLabel({400, 300}, /*redBelow=*/20, /*yellowBelow=*/30);
}

void MarvekSettings::UpdateDetail() {
    if (Time::SinceSceneLoad() - lastUpdateDetailTime <= kDetailStepInterval) return;
    if (const std::optional<int> step = DetailStep(fps)) SetDetailLevel(detailLevel + *step);
    // In the dead band nothing is applied, yet the wait for the next check starts anew.
    lastUpdateDetailTime = Time::SinceSceneLoad();
}

void MarvekSettings::SetDetailLevel(int level) {
    UpdateShadows(level > kShadowsAbove);
    if (sky) sky->SetHideFog(level <= kFogAbove || !CAN_BE_FOG);
    // The level is compared before it is clamped, and of the automatic steps only -30 exceeds 20.
    // From 200 that step asks for 170: shadows stay allowed, traffic is halved, and the level ends
    // at 100.
    if (detailLevel - level > kDropThatThinsTraffic) {
        if (control_road1 && road1) road1->HalveMaxVehicles();
        if (control_road2 && road2) road2->HalveMaxVehicles();
    }
    detailLevel = Clamp(level, 1, kHighestLevel);
    level_01 = static_cast<float>(detailLevel) / kHighestLevel;
}

void MarvekSettings::UpdateShadows(bool isOn) {
    // Automatic detail may switch shadows off and on again, but never on for a player who has not
    // allowed them.
    if (!defaultShadows) return;
    shadows = isOn;
    SetLightShadows(isOn);
}

void MarvekSettings::OptimizeDistances() {
    // The fixed part is what remains at low detail: with grass_default at 200, level 50 shows
    // grass to 200 * 0.5 + 200 = 300 m.
    distances[Layer::kGrass] = grass_default * level_01 + 200;
    distances[Layer::kTrees] = trees_default * level_01 + 200;
    distances[Layer::kUnderPlant] = under_plant_default * level_01 + 100;
    if (mainCam) mainCam->layerCullDistances = distances;
}

int MarvekSettings::fixedTimeStepFromOption(int optionValue) {
    constexpr std::array kRates{30, 50, 70, 100, 100};
    // Options 0 to 4 are covered, the last two both giving 100; any other gives 50.
    return optionValue >= 0 && optionValue < std::ssize(kRates) ? kRates[optionValue] : 50;
}

COMPONENT(MarvekSettings) {
    type.Extends<FrameRateMeter>();
    FIELDS(grass_default, trees_default, under_plant_default, showFPS, autodetail, defaultShadows, CAN_BE_FOG,
           mincutdistance, fardistance, detailLevel, level_01, skyLevel, lastUpdateDetailTime, shadows, distances,
           inited, mainCam, control_road1, control_road2);
    METHODS(InitIfNeed, UpdateSettings, Reload, LoadDetailLevel, SaveDetailLevel, UpdateDetail, SetDetailLevel,
            UpdateShadows, OptimizeDistances, UpdateSkyDetails, LoadSetttings);
}

}  // namespace marvek
