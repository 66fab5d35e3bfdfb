/*
 * Sets a lens flare's brightness and colour from where the camera stands. OnStart finds both, and
 * OnFrame lets Refresh run only once refreshTimer has passed its interval, which Refresh then
 * restarts.
 */
#include "vehicle/lights/car_lamp.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {

void CarLamp::OnStart() {
    flare = Get<LensFlare>();
    camTransform = FindWithTag("MainCamera");
}

void CarLamp::OnFrame() {
    if (flare && camTransform && refreshTimer > 1 / refreshRate) Refresh();
    refreshTimer += Time::Delta();
}

void CarLamp::Refresh() {
    constexpr float kWidestAngle = 89;
    constexpr float kNominalDistance = 5;  // m
    constexpr float kNearest = 0.01f;      // keeps the brightness finite

    const Vec3 toCamera = camTransform->Position() - Owner().Position();
    refreshTimer = 0;
    distanceTocam = Length(toCamera);
    angle = Angle(Owner().Forward(), toCamera);
    brightnessK = InverseLerp(kWidestAngle, 0, angle);
    // At 44.5 degrees brightnessK is 0.5, so with flareBrightness 1.5 a camera 10 m away gives 0.5
    // * 1.5 * 5 / 10 = 0.375.
    finalFlareBrightness = brightnessK * flareBrightness * kNominalDistance / std::max(distanceTocam, kNearest);
    flare->brightness = finalFlareBrightness * intensity;
    flare->color = color;
}

COMPONENT(CarLamp) {
    FIELDS(intensity, color, flareBrightness, refreshRate, angle, distanceTocam, brightnessK, finalFlareBrightness);
}

}  // namespace marvek
