/*
 * Runs a simple vehicle that physics moves: each step sets the velocity of its body along its
 * heading. Init has to be called first, and until then the steps do nothing. A step reads the
 * speed back from the body, looks ahead for an obstacle, works out the new speed and applies it,
 * then sees to lights and wheels. The check that may destroy the vehicle comes last.
 */
#include "driving/traffic/vehicle.h"

#include "driving/scene/game_control.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "vehicle/simulation/units.h"
#include "world/sky/sky.h"

namespace marvek {

// Above the maximum the speed falls, obstacle or not; an obstacle then brakes it further, but not
// below 0. With a clear road it rises only to `startSpeed`, and anything between that and the
// maximum is kept.
float simple_vehicle::NextSpeed(float speed, float startSpeed, float maxSpeed, bool obstacle, float seconds) {
    if (speed > maxSpeed) speed -= kSpeedUp * seconds;
    if (obstacle) return speed > 0 ? std::max(0.0f, speed - kBrake * seconds) : speed;
    return speed < startSpeed ? speed + kSpeedUp * seconds : speed;
}

using namespace simple_vehicle;

void Vehicle::Init() {
    // Once only: a second call would divide the speeds again.
    if (ready_) return;
    ready_ = true;
    tr = &Owner();
    lm = kObstacles;
    min_speed /= kMpsToKmh;
    max_speed /= kMpsToKmh;
    speed = startspeed = Random::Shared().Float(min_speed, max_speed);
    if (const Ref<Rigidbody> body = Get<Rigidbody>()) body->SetVelocity(Owner().Forward() * speed);
    MeasureWheels();
    gc = Find<GameControl>("GameControl");
    sky = Find<Sky>("Sky");
    // The opposite of the present state, so that the first CheckLight sees a change and sets the
    // lights whatever the hour.
    nightPrepared = !(sky && sky->isNight);
}

void Vehicle::MeasureWheels() {
    const Ref<Renderer> tyre = wheels.empty() ? nullptr : wheels.front()->GetInChildren<Renderer>();
    if (!tyre) return LogWarning("{}: its first wheel has no renderer, so no wheel turns", Owner().Path());
    wheel_circle_length = 3.14f * tyre->WorldBounds().Extents().y;
}

void Vehicle::OnPhysicsStep() {
    if (!ready_) return;
    const Ref<Rigidbody> body = Get<Rigidbody>();
    // Takes up what a collision did to the speed. Only the world's z axis counts, so the vehicle
    // has to travel along it.
    if (body) speed = std::abs(body->Velocity().z);
    LookAhead();
    speed = NextSpeed(speed, startspeed, max_speed, obtacle, Time::Delta());
    if (obtacle) SoundHorn();
    // Its own rise and fall is kept, so that the road holds it up where it climbs or dips.
    if (body) body->SetVelocity(Owner().Forward() * speed + kUp * body->Velocity().y);
    CheckLight();
    RotateWheels();
    CheckOutOfRoad();
}

void Vehicle::LookAhead() {
    // Starts above the vehicle's own position, so that the ray does not run along the road
    // surface.
    const Ray ray{Owner().Position() + kUp, Normalized(Owner().Forward())};
    obtacle = Raycast(ray, LookAheadLength(speed), lm, Triggers::Ignore).has_value();
}

void Vehicle::SoundHorn() {
    const Ref<AudioSource> horn = Get<AudioSource>();
    if (!signal || !horn || horn->Playing()) return;
    // Drawn anew on each step while the way is blocked, so the horn starts after a random delay
    // and not at the same moment for every vehicle.
    if (Random::Shared().Float(0, kHornDraw) > kHornAbove) horn->Play();
}

void Vehicle::CheckLight() {
    const bool night = sky && sky->isNight;
    if (night == nightPrepared) return;
    for (const Ref<Object>& light : lights) light->SetActive(night);
    nightPrepared = night;
    const Ref<Renderer> renderer = Get<Renderer>();
    if (const Asset<Material> own = renderer ? renderer->OwnMaterial() : nullptr) {
        own->SetFloat("_EmissionLM", night ? kNightEmission : 0);
    }
}

void Vehicle::RotateWheels() {
    const Quat turn = AngleAxis(WheelTurn(speed, wheel_circle_length, Time::Delta()), kRight);
    // The distance is that of the step before, since CheckOutOfRoad comes after this.
    const bool shown = pcar_distance < kWheelsSeenWithin;
    for (const Ref<Object>& wheel : wheels) {
        wheel->Rotate(turn);
        for (const Ref<Renderer>& renderer : wheel->GetAllInChildren<Renderer>(Search::All)) {
            renderer->SetEnabled(shown);
        }
    }
}

void Vehicle::CheckOutOfRoad() {
    const Ref<Object> car = gc ? gc->car : nullptr;
    if (!car) return;
    // Signed: positive while this vehicle is further along z than the player's car, negative once
    // it is behind.
    pcar_distance = Owner().Position().z - car->Position().z;
    if (OutOfRoad(pcar_distance)) return Destroy(Owner());
    const Vec3 position = Owner().Position();
    // A vehicle that has dropped below the road is put back at height 0, in the same place along
    // and across it.
    if (position.y < kLowest) Owner().SetPosition({position.x, 0, position.z});
}

COMPONENT(Vehicle) {
    FIELDS(signal, min_speed, max_speed, lights, wheels, speed, startspeed, gc, sky, wheel_circle_length);
    FIELDS(nightPrepared, tr, obtacle, pcar_distance, lm);
    METHODS(Init, CheckLight, RotateWheels, CheckOutOfRoad);
}

}  // namespace marvek
