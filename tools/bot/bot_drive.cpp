#include "bot_drive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/math.h"
#include "engine/core/rotation.h"

namespace marvek::bot {
namespace {

constexpr float kCircleRadius = 25;
/// How a car drives: the most sideways pull its tyres hold, m/s^2, how hard it brakes and speeds up, m/s^2, the
/// tightest circle it turns, m, and how slowly it rounds a place where its way turns back on itself, m/s.
constexpr float kGrip = 6;
constexpr float kBraking = 6;
constexpr float kSpeedingUp = 3;
constexpr float kTightest = 1;
constexpr float kSlowest = 3;
/// How near a place the car has reached it, m: the width of its tightest circle, so that it never circles a place
/// that lies within that circle at a crawl.
constexpr float kReached = 2;
constexpr float kCrawl = 2;

Vec3 Flat(const Vec3& way) {
    return Vec3(way.x, 0, way.z);
}

}  // namespace

BotDrive::BotDrive(const RoomFacts& facts, float cruise, int index, Random& random, const std::array<int, 3>& bonuses,
                   std::function<void(int place)> reached)
    : facts_(facts), cruise_(cruise), random_(random), bonuses_(bonuses), reached_(std::move(reached)) {
    const std::vector<Vec3>& start = facts_.start;
    position_ = start.empty() ? Vec3(0) : start[static_cast<std::size_t>(index) % start.size()];
    circle_ = random_.Float(0, 6.2831853f);
}

NetBodyPose BotDrive::Pose() const {
    return {.position = position_,
            .rotation = AngleAxis(heading_, kUp),
            .velocity = velocity_,
            .angularVelocity = Vec3(0, yawRate_, 0)};
}

std::optional<float> BotDrive::Step(double delta) {
    const int target = target_;
    Drive(delta);
    if (target < 0 || target_ == target || target_ < 0) return std::nullopt;
    const Vec3 on = facts_.places[static_cast<std::size_t>(target_)] - position_;
    return std::abs(
        glm::degrees(std::remainder(std::atan2(on.x, on.z) - glm::radians(heading_), 2 * std::numbers::pi_v<float>)));
}

void BotDrive::Reach(float limit, float seconds) {
    speed_ =
        limit < speed_ ? std::max(limit, speed_ - kBraking * seconds) : std::min(limit, speed_ + kSpeedingUp * seconds);
}

void BotDrive::Circle(float seconds) {
    // Laps of a circle round the first start place, no faster than its grip holds on it.
    const std::vector<Vec3>& start = facts_.start;
    const Vec3 centre = start.empty() ? Vec3(0) : start.front();
    Reach(std::min(cruise_, std::sqrt(kGrip * kCircleRadius)), seconds);
    const float before = circle_;
    circle_ += speed_ * seconds / kCircleRadius;
    if (std::floor(circle_ / 6.2831853f) > std::floor(before / 6.2831853f)) ++laps_;
    position_ = centre + Vec3(std::cos(circle_), 0, std::sin(circle_)) * kCircleRadius;
    const Vec3 direction(-std::sin(circle_), 0, std::cos(circle_));
    velocity_ = direction * speed_;
    heading_ = glm::degrees(std::atan2(direction.x, direction.z));
    yawRate_ = -speed_ / kCircleRadius;
}

void BotDrive::Drive(double delta) {
    const std::vector<Vec3>& places = facts_.places;
    const auto seconds = static_cast<float>(delta);
    if (places.size() < 2) {
        Circle(seconds);
        return;
    }
    if (target_ < 0) ChooseTarget();
    const Vec3 to = places[static_cast<std::size_t>(target_)] - position_;
    if (Length(Flat(to)) < kReached) {
        reached_(target_);
        ChooseTarget();
    }
    const Vec3 aim = places[static_cast<std::size_t>(target_)] - position_;
    const float distance = Length(Flat(aim));
    const float heading = glm::radians(heading_);
    const float bearing =
        distance > 0 ? std::remainder(std::atan2(aim.x, aim.z) - heading, 2 * std::numbers::pi_v<float>) : 0;

    float limit = cruise_;
    // The speed for the turn at the place ahead, and braking in time for it.
    if (next_ >= 0 && next_ != target_) {
        const Vec3 in = Flat(aim),
                   out = Flat(places[static_cast<std::size_t>(next_)] - places[static_cast<std::size_t>(target_)]);
        const float lengths = Length(in) * Length(out);
        const float straight = lengths > 0 ? std::clamp(glm::dot(in, out) / lengths, -1.0f, 1.0f) : 1.0f;
        const float share = (1 + straight) / 2;
        const float corner = std::min(cruise_, kSlowest + (cruise_ - kSlowest) * share * share);
        limit = std::min(limit, std::sqrt(corner * corner + 2 * kBraking * std::max(0.0f, distance - kReached)));
    }
    // Slow enough that the circle it can turn on still meets the place.
    const float side = std::sin(std::min(std::abs(bearing), std::numbers::pi_v<float> / 2));
    if (side > 1e-3f) limit = std::min(limit, std::sqrt(kGrip * distance / (2 * side)));
    Reach(std::max(limit, std::min(kCrawl, cruise_)), seconds);

    const float radius = std::max(speed_ * speed_ / kGrip, kTightest);
    const float most = speed_ / radius * seconds;
    const float turn = std::clamp(bearing, -most, most);
    yawRate_ = seconds > 0 ? turn / seconds : 0;
    heading_ = glm::degrees(heading + turn);
    const Vec3 direction(std::sin(heading + turn), 0, std::cos(heading + turn));
    const float step = speed_ * seconds;
    // Up or down as the way between the places goes.
    const float rise = distance > 0 ? aim.y * std::min(1.0f, step / distance) : 0;
    position_ += direction * step + Vec3(0, rise, 0);
    velocity_ = direction * speed_ + Vec3(0, seconds > 0 ? rise / seconds : 0, 0);
}

void BotDrive::ChooseTarget() {
    if (facts_.places.size() < 2) return;
    target_ = next_ >= 0 && next_ != target_ ? next_ : ChoosePlace(target_);
    if (target_ == 0) ++laps_;
    next_ = ChoosePlace(target_);
}

int BotDrive::ChoosePlace(int from) {
    const int count = static_cast<int>(facts_.places.size());
    // Half the time to a bonus, else anywhere.
    if (random_.Chance(0.5f)) {
        const int bonus = bonuses_[static_cast<std::size_t>(random_.Int(0, 3))];
        if (bonus >= 0 && bonus < count && bonus != from) return bonus;
    }
    int place = from;
    do place = random_.Int(0, count);
    while (place == from);
    return place;
}

}  // namespace marvek::bot
