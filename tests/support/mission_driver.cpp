/*
 * Builds a line from the car through the mission's marks, then once a frame turns the car's place
 * on it into held keys. Drive first moves passed_ forward, since the functions after it measure
 * from there. The lower of two speed limits, from bends and from traffic, decides between the
 * pedals, and Steer follows a point on the line ahead.
 */
#include "support/mission_driver.h"

#include "driving/traffic/qor_traffic_car.h"
#include "engine/physics/rigidbody.h"
#include "vehicle/simulation/wheel.h"

namespace marvek {
namespace {

constexpr float kCornering = 4.2f, kBraking = 4;  // what it dares, m/s²
constexpr float kWheelbase = 2.7f;                // m

Vec3 Level(const Vec3& way) {
    return {way.x, 0, way.z};
}

}  // namespace

// The GameControl must already have its car, because the controller and the first point of the
// line are taken from it.
MissionDriver::MissionDriver(DriverHands::Way way)
    : hands_(way),
      car_(Find<GameControl>("GameControl")->car),
      controller_(car_->Get<AxisCarController>()),
      line_{car_->Position()} {
    Vec3 onward = car_->Forward();
    for (const Ref<Object>& mark : Find("FactoryMission/Marks")->Children()) {
        line_.push_back(mark->Position());
        onward = mark->Forward();
    }
    // Runs up to 2 km on past the last mark, so that looking ahead still finds points at the end
    // of the mission.
    for (int i = 0; i < 200; ++i) line_.push_back(line_.back() + Level(onward) * 10.0f);
}

void MissionDriver::Drive() {
    while (Dot(car_->Position() - At(line_, passed_ + 1), line_[passed_ + 1] - line_[passed_]) > 0) ++passed_;
    // A point counts as passed once the car crosses the plane through it, square to the segment,
    // however far to the side it is.
    const float speed = Length(car_->Get<Rigidbody>()->Velocity());
    const float wanted = std::min(SafeSpeed(), SpeedBehindTraffic());
    hands_.Hold(Pedal::kThrottle, speed < wanted);
    // Between wanted and 1 m/s above it neither pedal is held, which keeps the two from
    // alternating.
    hands_.Hold(Pedal::kBrake, speed > wanted + 1);
    Steer(speed);
}

Vec3 MissionDriver::PointAhead(float distance) const {
    // The walk begins at the last passed point, so the way already covered from there is added
    // first.
    distance += Dot(car_->Position() - line_[passed_], Normalized(line_[passed_ + 1] - line_[passed_]));
    for (int i = passed_;; ++i) {
        const float step = Distance(line_[i], At(line_, i + 1));
        if (distance <= step) return Lerp(line_[i], line_[i + 1], distance / step);
        distance -= step;
    }
}

/// From which it can still slow down for each bend in sight.
float MissionDriver::SafeSpeed() const {
    constexpr float kSight = 400;  // m
    // Starts negative because the passed point lies behind the car.
    float safe = kInfinity, distance = -Distance(car_->Position(), line_[passed_]);
    for (int i = std::max(passed_, 1); distance < kSight && i + 1 < Count(line_); ++i) {
        const Vec3 in = Level(line_[i] - line_[i - 1]), out = Level(line_[i + 1] - line_[i]);
        const float curvature = Length(Normalized(out) - Normalized(in)) / Length(out);
        // The speed that the bend allows, plus what braking can shed before it. A right angle with
        // 10 m after it has curvature 0.14 and allows 5.4 m/s; from 50 m away that is 20.7. A
        // straight has curvature 0, which gives infinity and so no limit.
        safe = std::min(safe, std::sqrt(kCornering / curvature + 2 * kBraking * std::max(distance, 0.0f)));
        distance += Length(out);
    }
    return safe;
}

float MissionDriver::SpeedBehindTraffic() const {
    constexpr float kGap = 14, kHalfLane = 2.2f;  // m
    float safe = kInfinity;
    for (const Ref<QorTrafficCar>& other : FindAll<QorTrafficCar>()) {
        const Vec3 place = other->Owner().Position();
        const float distance = Distance(place, car_->Position());
        // Compares the other car with the point equally far along the line. One behind is nowhere
        // near that point and is ignored.
        if (Length(Level(place - PointAhead(distance))) > kHalfLane) continue;
        // At 41 m this allows 18 m/s, and at 14 m or less 0, so the car waits.
        safe = std::min(safe, std::sqrt(3 * kBraking * std::max(distance - kGap, 0.0f)));
    }
    return safe;
}

/// Aims at a point of the line, and taps the keys until the wheels stand at the angle that leads there.
void MissionDriver::Steer(float speed) {
    constexpr float kYawGain = 0.8f, kDeadBand = 0.002f;
    // Looks further ahead at speed: 12.5 m at 20 m/s.
    const Vec3 aim = car_->PointToLocal(PointAhead(2.5f + 0.5f * speed));
    // The circle that leaves the car straight ahead and passes through the aim. An aim 1 m to the
    // right and 10 m ahead gives 2 / 101.
    const float curvature = 2 * aim.x / LengthSquared(Level(aim));
    // The curvature actually driven. The floor of 3 m/s keeps it from exploding when the car
    // hardly moves.
    const float turning = car_->Get<Rigidbody>()->AngularVelocity().y / std::max(speed, 3.0f);
    // The wheel angle for that circle, with extra for the part of the turn that the car is not yet
    // making.
    const float angle = glm::degrees(std::atan(kWheelbase * (curvature + kYawGain * (curvature - turning))));
    const float wanted = angle / controller_->axles->allWheels.front()->maxSteeringAngle;
    // Held until the input reaches the wanted share of full lock. Inside the dead band both keys
    // are released.
    hands_.Hold(Pedal::kRight, wanted > kDeadBand && wanted > controller_->steerInput);
    hands_.Hold(Pedal::kLeft, wanted < -kDeadBand && wanted < controller_->steerInput);
}

}  // namespace marvek
