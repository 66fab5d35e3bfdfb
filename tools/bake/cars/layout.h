#pragma once

#include "bake/cars/hull.h"
#include "bake/cars/row.h"

namespace marvek::cars {

struct AxleLayout {
    Vec3 hub;  ///< of the right wheel, with the car at rest
};

/// Where the driver sits, and what is in reach. Poses look forwards (+z), as the driver does.
struct CockpitLayout {
    Vec3 eye;
    Vec3 hip;
    float floor = 0;     ///< height
    float dashTop = 0;   ///< height
    float dashFace = 0;  ///< z
    Pose steeringWheel;
    float steeringRadius = 0;
    Pose instruments;  ///< the middle of the flat face inside the binnacle
    Vec2 instrumentsSize;
    Pose console;  ///< the middle of the flat face for a screen, between the seats
    Vec2 consoleSize;
    Pose mirror;  ///< the middle of the inside mirror's glass
    Vec2 mirrorSize;
    Vec3 mirrorMount;  ///< on the windscreen
    Vec3 gearKnob;
    Vec3 ignition;
    Vec3 lightSwitch;
};

/// The measurements of a car that follow from its row. The origin is on the ground, midway between the first two axles.
class CarLayout {
public:
    /// The row must outlive this.
    explicit CarLayout(Row row);

    /// The z of a place given as a share of the length, from the nose.
    float Along(float share) const { return nose - share * length; }

    /// The height of the body's upper edge, which under the side windows is the belt line.
    float Belt(float z) const { return body.lid(halfWidth, z); }

    /// The height of the body's lower edge.
    float Sill(float z) const { return body.foot(0, z) + body.lift(z); }

    Row row;
    float length, halfWidth, height;
    float nose, tail;  ///< z
    float wheelRadius, wheelWidth;
    std::vector<AxleLayout> axles;  ///< front, rear, then any further ones
    Hull body, cabin;
    std::optional<Hull> bonnet;  ///< where it stands above the wings
    CockpitLayout cockpit;

private:
    void ShapeBody();
    void ShapeCabin();
    void ShapeBonnet();
    void SeatDriver();
};

}  // namespace marvek::cars
