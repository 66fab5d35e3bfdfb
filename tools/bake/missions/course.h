#pragma once

#include "bake/scenery/ground_plan.h"
#include "engine/core/json.h"

namespace marvek {

/// Where a mission leads.
struct Course {
    struct Gate {
        Pose pose;
        float width = 0;  ///< between its posts, m
    };

    Path line;  ///< the way to drive, in even steps
    std::vector<Gate> gates;
    std::vector<Vec3> cones;
};

/// From a row of tables/missions.json, which explains its steps. `routes` are those of the mission's site.
Course LayCourse(const Json& row, const Vec3& start, const std::vector<Route>& routes);

}  // namespace marvek
