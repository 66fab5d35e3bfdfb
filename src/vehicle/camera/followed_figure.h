#pragma once

#include <optional>

#include "engine/core/vector.h"

namespace marvek {

/// What the camera needs of the driver on foot.
class FollowedFigure {
public:
    virtual Vec3 HeadPosition() const = 0;

    /// How high above the feet the camera aims, m.
    virtual float AimHeight() const = 0;

    /// How far the camera may trail its place, m.
    virtual float LongestCameraLag() const = 0;

    /// Where the camera should stand still for now, as while the figure climbs out of the water.
    virtual std::optional<Vec3> StationaryCameraPoint() const = 0;

protected:
    ~FollowedFigure() = default;
};

}  // namespace marvek
