#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/random.h"
#include "engine/core/vector.h"
#include "engine/net/objects.h"
#include "online/room/room_facts.h"

namespace marvek::bot {

/// A bot's car as a car goes: from place to place of the room's map, steering towards the next no tighter than its
/// grip allows at its speed, slowing down before a sharp turn at a place and speeding up after it; round a circle
/// about the first start place where the map has fewer than two places.
class BotDrive {
public:
    /// The car of the `index`-th bot of its room, at its start place. Half the time it heads for one of the places
    /// in `bonuses`, where the room's bonuses stand (-1 for one unknown); `reached` hears of each place that it
    /// reaches, before it heads on.
    BotDrive(const RoomFacts& facts, float cruise, int index, Random& random, const std::array<int, 3>& bonuses,
             std::function<void(int place)> reached);

    /// Heads for a place, as on joining the room.
    void ChooseTarget();

    /// Drives on for `delta` s. On reaching a place, the turn that its way takes there, degrees.
    std::optional<float> Step(double delta);

    const Vec3& Position() const { return position_; }
    /// Where it is, its heading, its velocity and how fast it turns; the moment is left to the sender.
    NetBodyPose Pose() const;
    /// The laps it has driven: the times it headed for the first place, or went round its circle.
    int Laps() const { return laps_; }

private:
    void Drive(double delta);
    void Circle(float seconds);
    int ChoosePlace(int from);
    /// Towards the speed it may go, no quicker than a car brakes or speeds up.
    void Reach(float limit, float seconds);

    const RoomFacts& facts_;
    float cruise_;  ///< m/s
    Random& random_;
    const std::array<int, 3>& bonuses_;
    std::function<void(int place)> reached_;

    Vec3 position_{0};
    Vec3 velocity_{0};
    float heading_ = 0;  ///< degrees about the up axis
    float speed_ = 0;
    float yawRate_ = 0;  ///< radians a second
    int target_ = -1;
    int next_ = -1;  ///< the place after the target, so that the car slows for the turn there
    float circle_ = 0;
    int laps_ = 0;
};

}  // namespace marvek::bot
