#pragma once

#include "bake/scenery/landscape.h"

/// Water in a landscape, and what stands and floats in it.
namespace marvek {

struct Waters {
    Rect area;  ///< floods whatever of the ground in here lies below `level`
    float level = 0;
    bool sea = false;  ///< else a river's colours
    int stride = 1;    ///< wide waters are cheaper on every second line of the terrain's grid
};

/// The surface and the volume. `name` is "WaterArea1" for a place's first, and `folder` takes its mesh.
void Flood(Job& job, Landscape& land, const std::string& folder, const std::string& name, const Waters& waters);

/// A landing stage that runs `length` m out from `shore` along `yaw`, with a boat moored beside its end. Its deck is
/// just low enough for a swimmer to climb.
void AddLanding(Landscape& land, const Vec2& shore, float yaw, float length, float waterLevel);

/// Waves that roll in out of the sea towards `seaward` and break on the beach, each at the waterline found from a point
/// of `ashore` out along `seaward`. A point with no waterline within 80 m gets none.
void AddShoreWaves(Landscape& land, const std::vector<Vec2>& ashore, const Vec2& seaward, float waterLevel);

}  // namespace marvek
