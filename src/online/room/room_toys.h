#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/random.h"
#include "online/room/room_facts.h"

namespace marvek {

/// Where a player's car is, as the room knows it.
struct RoomCar {
    int playerId = 0;
    Vec3 position;
};

/// A car, seen from above, is a disc of this radius to the ball and the chickens: a little more than half a car's
/// length, as in a player's game the car's body stops at the ball's own body, its nose touching, its middle that far
/// from the ball's surface.
inline constexpr float kRoomCarRadius = 2.4f;  ///< m
/// From a car's middle to its nose, about.
inline constexpr float kRoomCarHalfLength = 2;  ///< m

/// The room's ball: a flat disc on the plane of its start, pushed out of the cars' discs, taking up the speed of
/// the car that pushes it and rolling out.
class RoomRollingBall {
public:
    explicit RoomRollingBall(const RoomFacts::Ball& facts) : position_(facts.position), radius_(facts.radius) {}

    /// One step of `delta` seconds with the cars where they now are.
    void Step(std::span<const RoomCar> cars, float delta);

    Vec3 Position() const { return position_; }
    Vec3 Velocity() const { return velocity_; }

    static constexpr float kRollingLoss = 0.8f;  ///< of the speed, per second
    static constexpr float kMaxSpeed = 40;       ///< m/s

private:
    Vec3 position_;
    Vec3 velocity_{0};
    float radius_;
    std::vector<RoomCar> lastCars_;
};

/// The room's chickens, which the room runs and every player's game follows: each wanders about the place where
/// it started, and a car that meets one scores it, once in each cool-down.
class RoomChickens {
public:
    struct Chicken {
        int id = 0;
        Vec3 home;
        Vec3 position;
        float yaw = 0;  ///< degrees about the vertical, 0 along +z
        double nextTurn = 0;
        std::optional<double> lastHit;
    };

    struct Hit {
        int chickenId = 0;
        int playerId = 0;
        Vec3 position;
    };

    RoomChickens(const std::vector<RoomFacts::Chicken>& facts, std::uint64_t seed);

    /// One step of `delta` seconds ending at `now`; the hits it saw.
    std::vector<Hit> Step(std::span<const RoomCar> cars, double now, float delta);

    const std::vector<Chicken>& Chickens() const { return chickens_; }

    static constexpr float kSpeed = 0.6f;                         ///< m/s while wandering
    static constexpr float kRange = 6;                            ///< m from home before it turns back
    static constexpr float kHitDistance = kRoomCarRadius + 0.3f;  ///< m, across the plane
    static constexpr float kHitHeight = 2;                        ///< m, up or down
    static constexpr double kCoolDown = 3;                        ///< s, as long as a hit chicken tumbles
    static constexpr int kStars = 1;

private:
    std::vector<Chicken> chickens_;
    Random random_;
};

}  // namespace marvek
