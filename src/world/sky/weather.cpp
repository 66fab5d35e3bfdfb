/*
 * Waits for `Activate`, then raises one value from 0 to 1 that drives the sky's cover, the fog and
 * the rain's place together.
 */
#include "world/sky/weather.h"

#include "engine/core/clock.h"
#include "engine/render/graphics.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

constexpr float kOnsetTime = 20;       // s
constexpr float kRainHeight = 5;       // m
constexpr float kThickestFog = 0.05f;  // 1/m

}  // namespace

void QorWeather::Activate() {
    // `triggered` is left alone, so a second call does not fire the action again.
    start_time = Time::SinceSceneLoad();
    activated = true;
}

void QorWeather::OnStart() {
    sky = Find<Sky>("Sky");
    hw = FindRole<DrivingScene>("GameControl");
    // Frames do nothing before `Activate`, so the first cloud must be set here.
    CoverSky();
}

void QorWeather::OnFrame() {
    if (!activated) return;
    const float elapsed = Time::SinceSceneLoad() - start_time;
    // With a `weather_time` of 60 the onset runs from 40 s to 60 s, and 50 s gives 0.5.
    weather_lerp = InverseLerp(weather_time - kOnsetTime, weather_time, elapsed);
    if (weather_lerp > 0) BringRainToPlayer();
    if (elapsed > trigger_time && !std::exchange(triggered, true)) trigger_action.Invoke();
    Graphics::Get().environment.fogDensity = weather_lerp * kThickestFog;
    CoverSky();
}

void QorWeather::CoverSky() {
    // From 0.9 gathered, halfway through the onset gives 0.95.
    if (sky) sky->cloudCover = Lerp(gathered, 1.0f, weather_lerp);
}

void QorWeather::BringRainToPlayer() {
    const Ref<Object> car = hw ? hw->PlayerCar() : Ref<Object>();
    if (rain && car) rain->SetPosition(car->Position() + kUp * kRainHeight);
}

COMPONENT(QorWeather) {
    FIELDS(rain, weather_time, trigger_action, trigger_time, gathered, activated, triggered, start_time, weather_lerp,
           sky);
    METHODS(Activate);
}

}  // namespace marvek
