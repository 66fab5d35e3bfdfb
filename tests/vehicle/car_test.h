#pragma once

#include "engine/core/clock.h"
#include "support/game_test.h"
#include "support/test_car.h"

namespace marvek {

/// One car in a driving scene, and a driver for it.
class CarTest : public GameTest {
protected:
    CarTest() {
        SetLogLevel(LogLevel::Warning);
        scene = CreateObject("GameControl");
    }
    ~CarTest() override { SetLogLevel(LogLevel::Info); }

    /// Takes the place of the car before, and has not started yet.
    void Place(const CarSpec& spec, const Quat& rotation = {}) {
        DestroyNow(car);
        Adopt(SpawnCar(spec, {}, rotation));
    }

    void Adopt(Object& spawned) {
        car = spawned;
        driver = car->Get<AxisCarController>();
        drivetrain = car->Get<Drivetrain>();
        body = car->Get<Rigidbody>();
        axles = car->Get<Axles>();
        handbrake = false;
    }

    /// On level ground, with the springs at rest.
    void Park(const CarSpec& spec, std::string_view surface = {}) {
        DestroyNow(Find("Ground"));
        SpawnFlatGround({}, surface);
        Place(spec);
        Drive(2);
    }

    /// Calls `eachFrame` until it says to stop or the time is up, and gives the time taken.
    float DriveUntil(float seconds, const std::function<bool()>& eachFrame) {
        const float start = Time::Now();
        while (Time::Now() - start < seconds && !eachFrame()) {
            driver->handbrakeInput = handbrake;  // as the touch control does, since each frame clears it
            game.Frame();
        }
        return Time::Now() - start;
    }

    void Drive(
        float seconds, const std::function<void()>& eachFrame = [] {}) {
        DriveUntil(seconds, [&] { return eachFrame(), false; });
    }

    /// Gives the time taken.
    float AccelerateTo(float kmh) {
        driver->throttle_pedal = true;
        const float seconds = DriveUntil(90, [&] { return HoldLane(0), Kmh() >= kmh; });
        driver->throttle_pedal = false;
        driver->si = 0;
        return seconds;
    }

    /// Steers for a point ahead on the line that runs along z at this `x`.
    void HoldLane(float x) {
        const float ahead = 6 + 0.8f * drivetrain->velo;
        const Vec3 aim = car->DirectionToLocal({x - car->Position().x, 0, ahead});
        driver->si = Clamp(0.8f * aim.x / ahead, -1, 1);
    }

    /// Negative in reverse.
    float Kmh() const { return Dot(body->Velocity(), car->Forward()) * kMpsToKmh; }

    /// Between where the car points and where it goes, degrees.
    float Sideslip() const { return Length(body->Velocity()) > 3 ? Angle(body->Velocity(), car->Forward()) : 0; }

    Ref<Object> scene;
    Ref<Object> car;
    Ref<AxisCarController> driver;
    Ref<Drivetrain> drivetrain;
    Ref<Rigidbody> body;
    Ref<Axles> axles;
    bool handbrake = false;
};

inline auto Between(float low, float high) {
    return testing::AllOf(testing::Ge(low), testing::Le(high));
}

}  // namespace marvek
