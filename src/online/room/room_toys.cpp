/*
 * Moves the ball and the chickens of a room, with distances measured across the ground plane. Both
 * are driven by the cars' positions alone: the ball derives a car's speed from where it was at the
 * step before, and the chickens report the cars that come near enough as hits.
 */
#include "online/room/room_toys.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace marvek {
namespace {

Vec3 Flat(const Vec3& v) {
    return {v.x, 0, v.z};
}

Vec3 Heading(float yawDegrees) {
    const float yaw = yawDegrees * kDegToRad;
    return {std::sin(yaw), 0, std::cos(yaw)};
}

// The inverse of `Heading`: +z gives 0 degrees and +x gives 90.
float YawOf(const Vec3& direction) {
    return std::atan2(direction.x, direction.z) * kRadToDeg;
}

}  // namespace

void RoomRollingBall::Step(std::span<const RoomCar> cars, float delta) {
    // The car's speed is divided by `delta` below.
    if (!(delta > 0)) return;
    const float reach = radius_ + kRoomCarRadius;
    for (const RoomCar& car : cars) {
        const Vec3 apart = Flat(position_ - car.position);
        const float distance = Length(apart);
        if (distance >= reach) continue;
        // With the middles on one point there is no direction to push in, so +x stands in for it.
        const Vec3 out = distance > 1e-4f ? apart / distance : Vec3(1, 0, 0);
        position_ += out * (reach - distance);
        // The car's own speed along the push, from where it was at the last step.
        const auto before = std::ranges::find(lastCars_, car.playerId, &RoomCar::playerId);
        // A car not seen at the last step counts as standing still.
        const float carSpeed = before == lastCars_.end() ? 0 : Dot(Flat(car.position - before->position), out) / delta;
        const float ballSpeed = Dot(velocity_, out);
        // Adds only the speed that is lacking: a car at 5 m/s brings a ball rolling at 2 up to 5,
        // and never slows a faster one.
        if (ballSpeed < carSpeed) velocity_ += out * (carSpeed - ballSpeed);
    }
    velocity_ = ClampLength(velocity_, kMaxSpeed);
    position_ += velocity_ * delta;
    // Without the lower bound, a step longer than 1.25 s would turn the ball's speed round.
    velocity_ *= std::max(0.0f, 1 - kRollingLoss * delta);
    if (Length(velocity_) < 0.01f) velocity_ = Vec3(0);
    lastCars_.assign(cars.begin(), cars.end());
}

RoomChickens::RoomChickens(const std::vector<RoomFacts::Chicken>& facts, std::uint64_t seed) : random_(seed) {
    for (const RoomFacts::Chicken& chicken : facts) {
        chickens_.push_back(
            {.id = chicken.id, .home = chicken.position, .position = chicken.position, .yaw = random_.Float(0, 360)});
    }
}

std::vector<RoomChickens::Hit> RoomChickens::Step(std::span<const RoomCar> cars, double now, float delta) {
    std::vector<Hit> hits;
    for (Chicken& chicken : chickens_) {
        if (now >= chicken.nextTurn) {
            chicken.yaw = random_.Float(0, 360);
            chicken.nextTurn = now + random_.Float(1.5f, 4);
        }
        const Vec3 fromHome = Flat(chicken.position - chicken.home);
        // Only a chicken still heading outwards is turned, so one on its way back keeps its
        // course.
        if (Length(fromHome) > kRange && Dot(fromHome, Heading(chicken.yaw)) > 0) chicken.yaw = YawOf(-fromHome);
        chicken.position += Heading(chicken.yaw) * kSpeed * delta;

        const RoomCar* nearest = nullptr;
        // Starting at the hit distance makes one comparison both the limit and the search for the
        // nearest.
        float nearestDistance = kHitDistance;
        for (const RoomCar& car : cars) {
            const float distance = Length(Flat(car.position - chicken.position));
            if (distance < nearestDistance && std::abs(car.position.y - chicken.position.y) < kHitHeight) {
                nearest = &car;
                nearestDistance = distance;
            }
        }
        if (!nearest || (chicken.lastHit && now - *chicken.lastHit < kCoolDown)) continue;
        chicken.lastHit = now;
        hits.push_back({.chickenId = chicken.id, .playerId = nearest->playerId, .position = chicken.position});
        // It runs away from the car that hit it.
        const Vec3 away = Flat(chicken.position - nearest->position);
        if (Length(away) > 1e-4f) chicken.yaw = YawOf(away);
        // Puts off the next random turn, so that it keeps running away.
        chicken.nextTurn = now + kCoolDown;
    }
    return hits;
}

}  // namespace marvek
