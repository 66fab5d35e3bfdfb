#include "playtest/route_driver.h"

#include "engine/physics/rigidbody.h"
#include "vehicle/controller/axis_car_controller.h"
#include "vehicle/simulation/drivetrain.h"

namespace marvek {
namespace {

constexpr float kForesight = 1, kLeastLookAhead = 5;   // s, m
constexpr float kOverspeed = 2;                        // the driver brakes from this far above his speed, m/s
constexpr float kSteeringGain = 1.2f, kSlack = 0.01f;  // of full lock: for each radian off course, and what is let be
constexpr float kRunning = 0.5f;                       // of the idle revs: below them the engine has stalled

/// An engine stalls when the car is stopped short in gear, by traffic or a bump; the driver starts it again.
bool Stalled(const Object& car) {
    const Ref<Drivetrain> engine = car.Get<Drivetrain>();
    return engine && !engine->electric && engine->rpm < kRunning * engine->minRPM;
}

}  // namespace

RouteDriver::RouteDriver(Ref<Object> car, std::vector<Vec3> route, DriverHands::Way way)
    : hands_(way), car_(car), route_(std::move(route)) {}

void RouteDriver::Follow(std::vector<Vec3> route) {
    route_ = std::move(route);
    next_ = 1;
}

void RouteDriver::Drive(float speed) {
    const float present = Length(car_->Get<Rigidbody>()->Velocity());
    hands_.Hold(Pedal::kStarter, Stalled(*car_));
    hands_.Hold(Pedal::kThrottle, present < speed);
    hands_.Hold(Pedal::kBrake, present > speed + kOverspeed);
    const float lookAhead = std::max(kLeastLookAhead, kForesight * present);
    const float toSteer = kSteeringGain * Seen(Aim(lookAhead)).x / lookAhead - car_->Get<AxisCarController>()->steering;
    hands_.Hold(Pedal::kRight, toSteer > kSlack);
    hands_.Hold(Pedal::kLeft, toSteer < -kSlack);
}

Vec3 RouteDriver::Seen(const Vec3& point) const {
    return Inverse(car_->Rotation()) * (point - car_->Position());
}

Vec3 RouteDriver::Aim(float lookAhead) {
    const Vec3 place = car_->Position();
    const auto isPassed = [&](const Vec3& from, const Vec3& to) {
        return Distance(to, place) < lookAhead || Dot(to - from, to - place) < 0;
    };
    while (next_ + 1 < route_.size() && isPassed(route_[next_ - 1], route_[next_])) ++next_;
    const Vec3 &from = route_[next_ - 1], &to = route_[next_];
    return to + Normalized(from - to) * (Distance(to, place) - lookAhead);
}

}  // namespace marvek
