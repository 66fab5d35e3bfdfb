/*
 * Handles what the player sees of a traffic car and what happens when they hit it. A hit arrives
 * in one of two ways: as a contact while the collider is solid, or as a trigger event while
 * CheckObtacle has made it a trigger. Both push the player through PushPlayer and stop the car
 * through PullUp, and `hasAccel` lets OnFrame apply the shove only while they touch.
 */
#include "driving/traffic/qor_traffic_car.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/contact.h"
#include "engine/store/store.h"
#include "vehicle/sound/sound_controller.h"
#include "world/scenery/qor_sprite_opt.h"
#include "world/sky/sky.h"

namespace marvek {
namespace {

bool IsPlayer(const Collider& collider) {
    return collider.Owner().Tag() == "Player";
}

}  // namespace

void QorTrafficCar::MeasureWheels() {
    const auto tyre = wheels.empty() ? nullptr : wheels.front()->GetInChildren<Renderer>();
    const float radius = tyre ? tyre->WorldBounds().Extents().y : 0;
    // Without a measurable tyre the length stays at 1, so RotateWheels still has a divisor. A
    // radius of 0.3 m gives 0.942 m for half a turn, so at 9.42 m/s the wheel turns 1800 degrees a
    // second.
    if (radius > 0) wheel_circle_length = 3.14f * radius;
}

void QorTrafficCar::ChooseColour() {
    if (ProtectedStore().GetInt("colortraffic") != 1 || !body || colors.empty()) return;
    // Painted on a copy, since `body` is shared and painting it would recolour the other cars that
    // use it.
    const Asset<Material> own = body->Copy();
    own->SetMainColor(Random::Shared().Pick(colors));
    for (const Ref<Renderer>& part : parts) part->SetSharedMaterial(own);
}

void QorTrafficCar::ShowWheels(bool show) {
    wheel_shown = show;
    for (const Ref<Object>& wheel : wheels) {
        if (const auto renderer = wheel->GetInChildren<Renderer>()) renderer->SetEnabled(show);
    }
}

void QorTrafficCar::RotateWheels() {
    const Quat turn = AngleAxis(speed_ms * 180 / wheel_circle_length * Time::Delta(), kRight);
    for (const Ref<Object>& wheel : wheels) wheel->Rotate(turn);
}

void QorTrafficCar::CheckVehicleLight() {
    const bool night = sky && sky->isNight;
    // Acts only on a change. `SetNight` starts as true, so a car that appears by day puts its
    // lights out on its first step.
    if (night != SetNight) TurnLight(night);
}

void QorTrafficCar::TurnLight(bool on) {
    constexpr float kSeenWithin = 250;  // m
    SetNight = on;
    for (const Ref<Object>& light : lights) light->Get<QorSpriteOpt>()->far = on ? kSeenWithin : 0;
}

void QorTrafficCar::UpdateEmergency(bool state) {
    emergency_flicker = state;
    for (const auto* side : {&left_lights, &right_lights}) {
        for (const Ref<Object>& indicator : *side) indicator->SetActive(state);
    }
}

void QorTrafficCar::OnContactBegin(const Contact& contact) {
    if (!IsPlayer(contact.other)) return;
    hasAccel = true;
    PushPlayer(contact.other);
}

void QorTrafficCar::OnContactEnd(const Contact& contact) {
    if (!IsPlayer(contact.other)) return;
    hasAccel = false;
    PullUp();
}

void QorTrafficCar::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    hasAccel = true;
    PullUp();
    if (const auto sound = other.Owner().Root().Get<SoundController>()) sound->PlayBackCrashSound();
}

void QorTrafficCar::OnTriggerStay(Collider& other) {
    if (IsPlayer(other)) PushPlayer(other);
}

void QorTrafficCar::OnTriggerExit(Collider& other) {
    if (IsPlayer(other)) hasAccel = false;
}

void QorTrafficCar::PushPlayer(const Collider& player) {
    const auto playerBody = player.Owner().Root().Get<Rigidbody>();
    if (!playerBody) return;
    // A velocity less a momentum: in effect the player loses a twentieth of their speed, and crashes are tuned to that.
    const Vec3 momentum = playerBody->Velocity() * playerBody->Mass();
    // A player of 1000 kg at 20 m/s who hits a standing car of 1250 kg gives 20000 / 2250 - 20000,
    // about -19991. A twentieth of that as an impulse takes 1 m/s from the player, and `accel`
    // shoves this car along at 2 m/s.
    const Vec3 push = (Owner().Forward() * speed_ms * mass + momentum) / (mass + playerBody->Mass()) - momentum;
    playerBody->AddForce(push * 0.05f, ForceMode::Impulse);
    accel = push * -0.0001f;
}

void QorTrafficCar::PullUp() {
    // SetSpeedLimit now draws the favourite speed down to 0, so the car rolls to a halt instead of
    // stopping dead.
    max_speed_ms = 0;
    emergency = true;
}

}  // namespace marvek
