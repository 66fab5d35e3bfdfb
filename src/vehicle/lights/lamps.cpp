/*
 * Drives three kinds of lamp by polling the car's state. Brake lamps move a material's intensity a
 * little each physics step, reverse lamps compare the gear with neutral each frame, and pop-up
 * lamps run a four-state cycle. In that cycle the two end states wait for the beams to change, and
 * the two moving states wait for the clock.
 */
#include "vehicle/lights/lamps.h"

#include "engine/core/clock.h"
#include "engine/scene/describe.h"
#include "vehicle/parts/between.h"

namespace marvek {

void BrakeLights::OnCreate() {
    if (!carController) carController = Get<CarController>();
    if (brakeLights) startValue = brakeLights->GetFloat("_Intensity");
}

void BrakeLights::OnPhysicsStep() {
    constexpr float kWarmUp = 0.1f;  // s
    if (!brakeLights || !carController) return;

    // The last step may pass either bound; the lamps' shader allows for it.
    const bool braking = carController->brakeKey;
    // A change of 1 takes kWarmUp: with a step of 0.02 s the value moves by 0.02 / 0.1 = 0.2, so
    // about five steps light or dim the lamp.
    if (braking ? intensityValue >= startValue + 1 : intensityValue <= startValue) return;
    intensityValue += (braking ? 1 : -1) * Time::Delta() / kWarmUp;
    brakeLights->SetFloat("_Intensity", intensityValue);
}

void ReverseLights::OnFrame() {
    if (glow && drivetrain_) glow->SetActive(drivetrain_->gear < drivetrain_->neutral);
}

void MovingCarLights::OnFrame() {
    if (!movingFrontLights || !mflPosClosed || !mflPosOpened) return;
    const bool wanted = (lightsFar && lightsFar->ActiveSelf()) || (lightNear && lightNear->ActiveSelf());
    switch (mode) {
        case Mode::Closed:
            if (wanted) SwitchMode(Mode::Opening);
            break;
        case Mode::Opening:
            Swing(*mflPosClosed, *mflPosOpened, Mode::Open);
            break;
        case Mode::Open:
            if (!wanted) SwitchMode(Mode::Closing);
            break;
        case Mode::Closing:
            Swing(*mflPosOpened, *mflPosClosed, Mode::Closed);
            break;
    }
}

void MovingCarLights::Swing(const Object& from, const Object& to, Mode atTheEnd) {
    constexpr float kDuration = 1;  // s
    const float share = (Time::Now() - switchModeTime) / kDuration;
    PlaceBetween(*movingFrontLights, from, to, share);
    if (share > 1) SwitchMode(atTheEnd);
}

// Restarts the clock that Swing measures from, so change the mode through here: writing the field
// alone would leave an old start time and cut the swing short.
void MovingCarLights::SwitchMode(Mode newMode) {
    mode = newMode;
    switchModeTime = Time::Now();
}

COMPONENT(BrakeLights) {
    FIELDS(brakeLights, startValue, intensityValue);
}

COMPONENT(ReverseLights) {
    FIELDS(glow);
}

COMPONENT(MovingCarLights) {
    FIELDS(movingFrontLights, mflPosClosed, mflPosOpened, lightsFar, lightNear, mode, switchModeTime);
    METHODS(SwitchMode);
}

}  // namespace marvek
