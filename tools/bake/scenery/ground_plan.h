#pragma once

#include <functional>
#include <optional>

#include "bake/mesh/solids.h"

namespace marvek {

/// What ground looks like and how it grips.
struct Paving {
    std::string material;  ///< under "Scenery/Ground/"
    std::string surface;   ///< under "Surfaces/"
};

namespace pavings {

inline const Paving kGrass{"Grass", "Grass"};
inline const Paving kAsphalt{"Asphalt", "Track"};
inline const Paving kTwoLanes{"AsphaltTwoLanes", "Track"};      ///< marked for a width of 9 m
inline const Paving kThreeLanes{"AsphaltThreeLanes", "Track"};  ///< marked for a width of 17 m
inline const Paving kFourLanes{"AsphaltFourLanes", "Track"};    ///< marked for a width of 17 m
inline const Paving kConcrete{"Concrete", "Track"};
inline const Paving kGravel{"Gravel", "OffRoad"};
inline const Paving kSand{"Sand", "Sand"};
inline const Paving kDirt{"Dirt", "DirtTrack"};

}  // namespace pavings

/// A place on the map, without its height.
inline Vec2 OnMap(const Vec3& point) {
    return {point.x, point.z};
}

/// A smooth line through `points`, in even steps of about `step` m.
Path SmoothPath(const Path& points, float step);

/// The place `along` metres down a path, facing the way that it runs there.
Pose PoseAlong(const Path& path, float along);
float PathLength(const Path& path);

/// A road. Where two overlap, lay one a centimetre below the other.
struct Route {
    Path centre;  ///< in even steps
    float width = 9;
    Paving paving = pavings::kTwoLanes;
    Paving verge = pavings::kGravel;  ///< loose stuff that thins out into the grass
};

/// A level yard, pit or square.
struct Yard {
    Contour outline;  ///< x and z
    float height = 0;
    Paving paving = pavings::kConcrete;
    Paving verge = pavings::kGravel;
};

/// The lie of the land: natural relief, levelled where roads and yards cross it.
class GroundPlan {
public:
    static constexpr float kCell = 20;         ///< of the terrain's grid, m
    static constexpr float kVergeWidth = 3;    ///< m
    static constexpr float kBedDepth = 0.12f;  ///< the terrain lies this far below what is paved, m

    /// The sides of `area` are even numbers of cells.
    GroundPlan(const Rect& area, const std::function<float(Vec2)>& relief, std::vector<Route> routes,
               std::vector<Yard> yards);

    /// Gives each point of the grid the height `change(place, height)`, under paving too: a river passes a bridge so.
    void Reshape(const std::function<float(Vec2, float)>& change);

    const Rect& Area() const { return area_; }
    const std::vector<Route>& Routes() const { return routes_; }
    const std::vector<Yard>& Yards() const { return yards_; }

    /// Of the terrain's triangles, exactly.
    float HeightAt(const Vec2& place) const;
    Vec3 OnGround(const Vec2& place) const { return {place.x, HeightAt(place), place.y}; }

    /// The turn that lays something level onto the terrain.
    Quat SlopeAt(const Vec2& place) const;

    /// How far it is to the nearest paving; not above 0 on it.
    float Clearance(const Vec2& place) const { return NearestPaving(place).distance; }

    /// The height of the paving at a place, if it is paved: above the terrain, which a bridge's river may carve away.
    std::optional<float> PavingHeight(const Vec2& place) const {
        const Nearest nearest = NearestPaving(place);
        return nearest.distance <= 0 ? std::optional(nearest.height) : std::nullopt;
    }

    /// From every `stride`th line of the grid.
    Shape Terrain(int stride = 1) const;

private:
    struct Nearest {
        float distance = kInfinity;
        float height = 0;
    };

    Nearest NearestPaving(const Vec2& place) const;
    float Corner(int column, int row) const;

    Rect area_;
    std::vector<Route> routes_;
    std::vector<Yard> yards_;
    int columns_, rows_;
    std::vector<float> corners_;
};

}  // namespace marvek
