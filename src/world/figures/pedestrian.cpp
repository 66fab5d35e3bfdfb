#include "world/figures/pedestrian.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace marvek {
namespace {

constexpr float kStill = 0.5f;   // m/s: a car slower than this is parked
constexpr float kBeside = 6;     // m: even a parked car is kept clear of this near
constexpr float kMargin = 0.5f;  // m: a point this far beyond the edge is off the road
constexpr float kHurry = 3.5f;   // m ahead: a figure on the road when a car comes jogs off it

Vec2 Flat(const Vec3& point) {
    return {point.x, point.z};
}

bool Comes(const Object& car, const Vec3& from, float lookout) {
    const float distance = Distance(Flat(car.Position()), Flat(from));
    if (distance < kBeside) return true;
    if (distance > lookout) return false;
    const Ref<Rigidbody> body = car.Get<Rigidbody>();
    return !body || Length(body->Velocity()) > kStill;
}

}  // namespace

void Pedestrian::OnStart() {
    brain = Owner().Get<IBrain>();
}

bool Pedestrian::CarNear() const {
    const Vec3 position = Owner().Position();
    if (const Ref<Object> player = FindWithTag("Player"); player && Comes(*player, position, lookout)) return true;
    const Ref<Object> traffic = Find("AllVehicles");
    if (!traffic) return false;
    for (int i = 0; i < traffic->ChildCount(); ++i) {
        const Object& car = traffic->Child(i);
        if (car.Active() && Comes(car, position, lookout)) return true;
    }
    return false;
}

Pedestrian::Place Pedestrian::Across(const Vec3& point) const {
    float nearest = kInfinity;
    Place place;
    for (std::size_t i = 1; i < road.size(); ++i) {
        const Vec2 from = Flat(road[i - 1]), along = Flat(road[i]) - from;
        // The road goes on beyond the ends of what is known of it.
        const float lowest = i == 1 ? -kInfinity : 0, highest = i + 1 == road.size() ? kInfinity : 1;
        const float share =
            std::clamp(Dot(Flat(point) - from, along) / std::max(Dot(along, along), 1e-6f), lowest, highest);
        const Vec2 foot = from + along * share;
        const float distance = Distance(Flat(point), foot);
        if (distance >= nearest) continue;
        nearest = distance;
        place.foot = foot;
        place.right = Normalized(Vec2(along.y, -along.x));
        place.offset = Dot(Flat(point) - foot, place.right);
    }
    return place;
}

void Pedestrian::OnPhysicsStep() {
    if (!camera) camera = FindWithTag("MainCamera");
    const Vec3 position = Owner().Position();
    Rest(camera && Distance(camera->Position(), position) > restBeyond && !OnTheRoad(position));
    if (resting || !brain->Target) return;
    waiting = road.size() >= 2 && CarNear();
    brain->TargetPosition = Goal(brain->Target->Position());
}

void Pedestrian::Rest(bool rest) {
    if (rest == resting) return;
    resting = rest;
    brain->SetEnabled(!rest);
    brain->rController->SetEnabled(!rest);
    brain->animator->SetEnabled(!rest);
}

Vec3 Pedestrian::Goal(const Vec3& target) const {
    const Vec3 position = Owner().Position();
    const Vec3 goal = waiting ? OffTheRoad(target) : target;
    if (pace <= 0) return goal;
    // One who is on the road when a car comes keeps up a jog until off it.
    const Vec3 way = goal - position;
    if (goal != target && OnTheRoad(position)) return position + Normalized(way) * kHurry;
    return Length(way) <= pace ? goal : position + Normalized(way) * pace;
}

bool Pedestrian::OnTheRoad(const Vec3& point) const {
    return road.size() >= 2 && std::abs(Across(point).offset) < halfWidth + kMargin;
}

// The target stands unless it, or the figure, is on the road or the target lies beyond it; then the figure makes for
// the edge on its own side, level with where it stands.
Vec3 Pedestrian::OffTheRoad(const Vec3& target) const {
    const Vec3 position = Owner().Position();
    const Place here = Across(position);
    const float side = here.offset < 0 ? -1 : 1;
    if (!OnTheRoad(position) && side * Across(target).offset >= halfWidth + kMargin) return target;
    const Vec2 verge = here.foot + here.right * (side * (halfWidth + clearance));
    return {verge.x, position.y, verge.y};
}

COMPONENT(Pedestrian) {
    FIELDS(pace, road, halfWidth, clearance, lookout, waiting, restBeyond, resting);
    METHODS(CarNear);
}

}  // namespace marvek
