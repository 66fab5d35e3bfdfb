#pragma once

#include <optional>

#include "engine/physics/surface_material.h"

namespace marvek {

/// None of these has a unit: the grip scales the tyre's, and the two frictions are shares of the load.
struct GroundGrip {
    float grip = 1;
    float rollingFriction = 0;  ///< holds the tread back
    float staticFriction = 1;   ///< holds a car that stands on a slope
    bool smokes = false;
};

/// How a car's tyres take to each kind of ground, with the figures of a `GroundGrip` for each. On the car or above it.
class PhysicMaterials : public Component {
public:
    Asset<SurfaceMaterial> track;
    float trackGrip = 1;
    float trackRollingFriction = 0.018f;
    float trackStaticFriction = 1;

    Asset<SurfaceMaterial> grass;
    float grassGrip = 0.6f;
    float grassRollingFriction = 0.05f;
    float grassStaticFriction = 0.6f;

    Asset<SurfaceMaterial> sand;
    float sandGrip = 0.6f;
    float sandRollingFriction = 0.15f;
    float sandStaticFriction = 0.8f;

    Asset<SurfaceMaterial> offRoad;
    float offRoadGrip = 0.6f;
    float offRoadRollingFriction = 0.05f;
    float offRoadStaticFriction = 0.9f;

    Asset<SurfaceMaterial> DirtTrack;
    float dirtTrackGrip = 0.7f;
    float dirtTrackRollingFriction = 0.05f;
    float dirtTrackStaticFriction = 0.9f;

    /// Ground without a material counts as track. Empty for a material that is none of the five.
    std::optional<GroundGrip> GripOn(const Asset<SurfaceMaterial>& ground) const;
};

}  // namespace marvek
