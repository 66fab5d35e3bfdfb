/*
 * Blends two sky samples by the hour, dulls the blend by cloud, and hands it to the sky's
 * materials, the sun, the fog, the ambient light and the shaders' globals. `OnCreate` sets the
 * hour before `FirstInit` chooses samples by it. In a frame the clock goes first, because the
 * night flag and the weights come from it; then samples whose hour has passed are swapped, and
 * only then is the blend made.
 */
#include "world/sky/sky.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/store/store.h"
#include "world/sky/background.h"

namespace marvek {
namespace {

constexpr std::string_view kDayTimeKey = "DayTime";
constexpr float kFirstHour = 9;
constexpr float kHoursPerDay = 24;
constexpr float kRoomDayLength = 1200;   // s
constexpr float kLargestDrift = 0.5f;    // h; a room's clock that is further off has jumped
constexpr float kSphereRadius = 900;     // m
constexpr float kFogStart = 20;          // m
constexpr float kFogBeyondSphere = 100;  // m
constexpr float kThinnestFog = 0.01f;

struct KindInfo {
    Sky::Samples Sky::*set;
    int Sky::*index;
    SkySample Sky::*sample;
};

// Indexed by `Kind`, so the rows keep the order of that enum. Night and day share `s1` and
// `sample1`, morning and evening `s2` and `sample2`: choosing one of a pair overwrites the other.
constexpr std::array<KindInfo, 4> kKinds{{
    {&Sky::samples_night, &Sky::s1, &Sky::sample1},
    {&Sky::samples_morning, &Sky::s2, &Sky::sample2},
    {&Sky::samples_day, &Sky::s1, &Sky::sample1},
    {&Sky::samples_evening, &Sky::s2, &Sky::sample2},
}};

struct Swap {
    float hour;
    int slot;
    Sky::Kind kind;
};

// A first frame crosses all the hours before it at once, so of two swaps in a slot the later stands last.
constexpr Swap kSwaps[] = {
    {4.44f, 0, Sky::kDay}, {21.12f, 0, Sky::kNight}, {0.96f, 1, Sky::kMorning}, {18, 1, Sky::kEvening}};

const PropertyId kWeight1("_a1"), kWeight2("_a2"), kEmission("_EmissionLM"), kNightFlag("_Night");
const PropertyId kCloudPicture("_Overcast"), kCover("_Cover"), kCloudColor("_CloudColor");
const std::array<PropertyId, 2> kSkyCubes{"_Sky1", "_Sky2"};

int DayOfYear(const Time::Calendar& date) {
    using namespace std::chrono;
    const year_month_day today = year(date.year) / date.month / date.day;
    return static_cast<int>((sys_days(today) - sys_days(today.year() / January / 1)).count()) + 1;
}

void SetAll(const Sky::Materials& materials, PropertyId property, float value) {
    for (const Asset<Material>& material : materials) {
        if (material) material->SetFloat(property, value);
    }
}

void SetAll(const Sky::Materials& materials, PropertyId property, const Asset<Cubemap>& cube) {
    for (const Asset<Material>& material : materials) {
        if (material) material->SetTexture(property, cube);
    }
}

/// The place's background is a root: many a panel has a part of that name.
Ref<Background> PlaceBackground() {
    return Find<Background>("/Background");
}

}  // namespace

void Sky::OnCreate() {
    const Time::Calendar now = Time::Local();
    // Seeded before `FirstInit` draws from it. Different moments can share a sum: 10 s and hour 9
    // on day 60 give 79, as do 9 s and hour 10.
    Random::Shared().Seed(now.second + now.hour + DayOfYear(now));
    const float stored = PlainStore().GetFloat(kDayTimeKey, kFirstHour);
    // A stored NaN would stay for good: adding time to it gives NaN, and each comparison with an
    // hour then fails, so neither samples nor night would change.
    SetDayTime(std::isfinite(stored) ? stored : kFirstHour);
    FirstInit();
    if (!overcast.TextureName.empty()) {
        up->SetTexture(kCloudPicture, TryLoad<Texture>("Textures/Sky/" + overcast.TextureName));
    }
}

void Sky::OnStart() {
    SetSphereScale(1);
    FollowCamera();
    // A z scale of 2 gives 1800 m. `ApplyFog` sets the fog's far end from this, and
    // `SetSphereScale` does not update it.
    sky_size = Owner().LocalScale().z * kSphereRadius;
    Graphics::Get().environment.fogMode = FogMode::Linear;
}

void Sky::OnFrame() {
    if (hide_update) return;
    AdvanceClock();
    SwitchNightLights();
    FollowCamera();
    SwapHiddenSamples();
    ApplyWeights();

    // Clouded after blending, so one `overcast` serves all hours. With `a2` at 0.25 the blend is
    // three quarters slot 0.
    const SkySample blend = UnderCloud(Lerp(sample1, sample2, a2), overcast, cloudCover);
    ApplyCloud(blend);
    light->SetLocalRotation(blend.LightRotation);
    l->color = blend.Light;
    if (!underwater) {
        ApplyFog(blend);
        ApplyAmbient(blend);
    }
    SetHorizonColor(blend.DownHorisontColor);
    ShareWithAllShaders();
}

void Sky::OnDestroy() {
    // The globals outlast this object, so a later scene without a sky would else keep this one's
    // reflections, night and cloud.
    PropertySet& globals = Graphics::Get().globals;
    for (const PropertyId cube : kSkyCubes) globals.SetTexture(cube, nullptr);
    globals.SetFloat(kNightFlag, 0);
    globals.SetFloat(kCover, 0);
}

void Sky::FirstInit() {
    LogInfo("Sky.FirstInit");
    // One call serves both slots: 12 h gives morning and day, 22 h evening and night. These bounds
    // differ from the swap hours: at 5 h this picks night, and a frame with `DayTimeLast` at 0
    // then puts day there, as 4.44 has passed.
    if (DayTime > 3 && DayTime < 15) SelectMaterialToSlot(1, kMorning);
    if (DayTime > 9 && DayTime < 21) SelectMaterialToSlot(0, kDay);
    if (DayTime > 15 || DayTime < 3) SelectMaterialToSlot(1, kEvening);
    if (DayTime > 21 || DayTime < 9) SelectMaterialToSlot(0, kNight);
}

// The sample goes where `type` says but the pictures go where `slot` says, so the two must agree:
// 0 with night or day, 1 with morning or evening. Otherwise colours and pictures would part.
void Sky::SelectMaterialToSlot(int slot, int type) {
    const auto& [set, index, sample] = At(kKinds, type);
    this->*index = Random::Shared().Int(0, Count(this->*set));
    this->*sample = At(this->*set, this->*index);
    tn = (this->*sample).TextureName;

    up->SetTexture(At(texNames, slot), TryLoad<Texture>("Textures/Sky/" + tn));
    mirrored_[slot] = TryLoad<Cubemap>("Cubemaps/Sky/" + tn);
    SetAll(m_reflections, kSkyCubes[slot], mirrored_[slot]);
    SetAll(m_matte_reflections, kSkyCubes[slot], TryLoad<Cubemap>("Cubemaps/Sky/matte/" + tn));
}

void Sky::SaveDayTime() const {
    PlainStore().SetFloat(kDayTimeKey, DayTime);
}

void Sky::FollowRoomClock(double seconds) {
    const auto background = PlaceBackground();
    if (!background || !background->SetSkyCycleWithServerTimeDiv1200 || !std::isfinite(seconds)) return;
    // 1500 s is 300 s into the second day, a quarter of it, so 6 h.
    const float hour = static_cast<float>(std::fmod(seconds, kRoomDayLength)) / kRoomDayLength * kHoursPerDay;
    LogInfo("New daytime value:{}", hour);
    // Measured before `DayTime` is overwritten. A smaller step leaves `DayTimeLast` alone, so a
    // swap hour that it passes is still caught in the next frame.
    const bool jumped = std::abs(DayTime - hour) > kLargestDrift;
    DayTime = hour;
    if (!jumped) return;
    FirstInit();
    // As in a new scene. Else a jump back to the morning would miss the swap that takes the night away.
    DayTimeLast = 0;
}

void Sky::BackgroundLoaded() {
    const auto background = PlaceBackground();
    ConstantAmbient = background ? background->AmbientColor : kWhite;
    if (!background) return;
    hide_ambient = background->hide_sky;
    for (const std::string_view name : {"Sunlight", "sky_sphere"}) {
        if (const Ref<Object> child = Owner().FindChild(name)) child->SetActive(!background->hide_sky);
    }
}

void Sky::SetSphereScale(float scale) {
    sphereScale = scale;
    sphere->Owner().SetLocalScale(Vec3(scale));
}

void Sky::SetNorth(float x, float y, float z) {
    Owner().SetRotation(LookRotation({x, y, z}));
}

void Sky::SetHorizonColor(const Color& color) {
    down->SetMainColor(color);
}

int Sky::SamplesArrayHasTexture(const Samples& samples, std::string_view name) {
    // Counting down gives the last match, and -1 both for an empty set and after a search in vain.
    int index = Count(samples) - 1;
    while (index >= 0 && samples[index].TextureName != name) --index;
    return index;
}

Color Sky::GetHorizonColor(std::string_view name) const {
    for (const Samples* set : {&samples_day, &samples_night, &samples_morning, &samples_evening}) {
        const int index = SamplesArrayHasTexture(*set, name);
        if (index >= 0) return (*set)[index].DownHorisontColor;
    }
    return kBlack;
}

void Sky::SetDayTime(float hours) {
    DayTime = hours;
    // Both bounds belong to the day: with 9 and 20, 9 h is day and 20.1 h is night. The hour is
    // stored as given, not wrapped.
    isNight = DayTime < DayBegin || DayTime > DayEnd;
}

void Sky::AdvanceClock() {
    const float later = DayTime + Time::Delta() * kHoursPerDay / DayLength;
    // Past 24 the clock restarts at 0 and drops the remainder. `DayTimeLast` follows it down to 0
    // in the same frame, which makes the swaps of the new day due again.
    SetDayTime(later > kHoursPerDay ? 0 : later);
    a1 = crvA1.Evaluate(DayTime / kHoursPerDay);
    a2 = 1 - a1;
}

void Sky::FollowCamera() {
    if (!cam_tr) {
        if (const Ref<Camera> camera = Camera::Main()) cam_tr = camera->Owner();
    }
    if (cam_tr) Owner().SetPosition(cam_tr->Position());
}

void Sky::SwapHiddenSamples() {
    for (const auto& [hour, slot, kind] : kSwaps) {
        // Holds only for the step that passes the hour: 4.43 to 4.45 swaps, and the next step
        // starts beyond 4.44 and does not.
        if (DayTime > hour && DayTimeLast <= hour) SelectMaterialToSlot(slot, kind);
    }
    DayTimeLast = DayTime;
}

void Sky::ApplyFog(const SkySample& blend) {
    Environment& air = Graphics::Get().environment;
    if (!hideFog) fogDensity = blend.fogginess;
    air.fog = !hideFog && fogDensity > kThinnestFog;
    if (!air.fog) return;
    air.fogStart = kFogStart;
    // Thicker fog ends nearer: with 900 m of sky, density 0.5 gives 550 m and density 1 gives 100
    // m, still beyond `kFogStart`.
    air.fogEnd = sky_size + kFogBeyondSphere - sky_size * fogDensity;
    air.fogColor = blend.FogColor;
}

void Sky::ApplyAmbient(const SkySample& blend) const {
    Environment& air = Graphics::Get().environment;
    air.ambient = hide_ambient ? ConstantAmbient : blend.Ambient;
    air.subtractiveShadowColor = hide_ambient ? kBlack : blend.Shadow;
}

void Sky::ApplyWeights() const {
    up->SetFloat(kWeight1, a1);
    up->SetFloat(kWeight2, a2);
    for (const Materials* materials : {&m_reflections, &m_matte_reflections}) {
        SetAll(*materials, kWeight1, a1);
        SetAll(*materials, kWeight2, a2);
    }
}

// The cloud takes the colour of the air below it, which melts into the fog at the horizon.
void Sky::ApplyCloud(const SkySample& blend) const {
    up->SetFloat(kCover, cloudCover);
    up->SetColor(kCloudColor, blend.FogColor);
}

void Sky::SwitchNightLights() {
    // Notes the new state and finds the change in one step. `SetNight` is true by default, so a
    // first frame by day puts these lights out.
    if (std::exchange(SetNight, isNight) != isNight) SetAll(night_illum, kEmission, isNight);
    SetAll(m_LM_materials, kEmission, isNight);
}

// Cars copy their paint and maps bring their own ground, so no list of materials could name all that needs these.
void Sky::ShareWithAllShaders() const {
    PropertySet& globals = Graphics::Get().globals;
    for (const int slot : {0, 1}) globals.SetTexture(kSkyCubes[slot], hide_ambient ? nullptr : mirrored_[slot]);
    globals.SetFloat(kWeight1, a1);
    globals.SetFloat(kWeight2, a2);
    globals.SetFloat(kNightFlag, isNight);
    globals.SetFloat(kCover, cloudCover);
}

COMPONENT(Sky) {
    FIELDS(samples_morning, samples_day, samples_evening, samples_night, overcast, crvA1, DayLength, DayBegin, DayEnd,
           Fogginess, hide_update, sphere, light, l, up, down, texNames, m_reflections, m_matte_reflections,
           night_illum, m_LM_materials);
    FIELDS(DayTime, DayTimeLast, isNight, SetNight, sample1, sample2, s1, s2, a1, a2, tn, cam_tr, sphereScale, sky_size,
           fogDensity, cloudCover, underwater, hideFog, hide_ambient, ConstantAmbient);
    METHODS(FirstInit, SelectMaterialToSlot, SaveDayTime, FollowRoomClock, BackgroundLoaded, SetSphereScale, SetNorth,
            SetHorizonColor);
}

}  // namespace marvek
