#pragma once

#include <vector>

#include "engine/core/vector.h"
#include "engine/scene/ref.h"

/// What the car's simulation needs of the things around it.
namespace marvek {

class AxisCarController;
class CarController;

/// A part of a car that shows or voices what the driver does: lamps, gauges, steering wheel, sound.
class ControllerFollower {
public:
    /// `active` now drives the car. This may come before the follower's own `OnCreate`.
    virtual void FollowController(Ref<CarController> active, Ref<AxisCarController> axis) = 0;

protected:
    ~ControllerFollower() = default;
};

/// Where sliding tyres leave their marks: on the scene's object "Skidmarks".
class SkidmarkCanvas {
public:
    virtual void SetMarkWidth(float width) = 0;

    /// Continues the strip that ends at mark `lastIndex`, or begins one for -1. Gives the new mark's number, or -1.
    virtual int AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex) = 0;

protected:
    ~SkidmarkCanvas() = default;
};

/// A turbo that brings its own pressure curve.
struct TurboCurve {
    std::vector<Vec2> RPM_Pressure;  ///< (rpm, bar) in rising order

protected:
    virtual ~TurboCurve() = default;
};

}  // namespace marvek
