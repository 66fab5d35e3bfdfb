#pragma once

#include <optional>

#include "bake/scenery/ground_plan.h"
#include "engine/core/json.h"

namespace marvek {

/// A class of road.
struct RoadKind {
    float width;  ///< m
    Paving paving, verge;
    std::vector<float> lanes;  ///< of one direction, from the outermost, in m from the centre line
    float speedLimit;          ///< km/h
    std::string traffic;       ///< a style of `QorRoad`
    bool divided = false;      ///< a barrier runs down the middle, and lamps stand on it
};

/// Where a map is entered and left.
struct RoadEnd {
    std::string point;    ///< the name of its start object
    std::string leadsTo;  ///< the same place's point on the next map
    std::string place;    ///< as the signs name it
    Pose exit;            ///< on the centre line, facing into the map
    Pose inside;          ///< in a lane, just inside the exit
    Pose start;           ///< in a lane, where a car that comes in by this end is set down
};

/// The course of one road map and the lie of its land. The main road runs along +z, from its first end at 0 to its
/// second at `Length()`, and a side road leaves it for each further end. A "station" is a z along the main road.
class RoadLayout {
public:
    static constexpr float kLeg = 200;                            ///< from bend to bend, m
    static constexpr float kRunOut = 400;                         ///< the road goes on this far beyond its exits, m
    static constexpr float kReach = 100;                          ///< how far from a road a car can get, m
    static constexpr float kBridgeLength = 160, kWaterDepth = 5;  ///< the second is from the road to the water, m
    static constexpr float kFord = 60;  ///< a river is shallow this far right of its bridge, m

    /// `row` is of the table "roads", and `travelMap` the table "route_map".
    RoadLayout(const Json& row, const Json& travelMap);

    const Json& Row() const { return row_; }
    const std::string& Scene() const { return row_.At("scene").AsString(); }
    float Number(std::string_view key, float otherwise = 0) const;

    /// The station of something that the row places, such as "service".
    std::optional<float> Station(std::string_view key) const;

    const RoadKind& Kind() const { return kind_; }
    float Length() const { return length_; }
    int Seed() const { return seed_; }
    Rect Area() const;
    const std::vector<RoadEnd>& Ends() const { return ends_; }

    /// The main road comes first.
    const std::vector<Route>& Routes() const { return routes_; }

    Vec3 Centre(float station) const;
    Pose PoseAt(float station) const;
    float HeadingAt(float station) const;

    /// `offset` m to the right of the centre line.
    Vec2 Beside(float station, float offset) const;

    /// Roughly how far the nearest centre line is; much cheaper than `GroundPlan::Clearance`.
    float FromRoad(const Vec2& place) const;

    /// Noise of this map's own in 0..1, with features of about `size` m. Each `layer` is another pattern.
    float Pattern(const Vec2& place, float size, int layer) const;

    /// Of the river or the sea.
    std::optional<float> WaterLevel() const;

    GroundPlan Ground() const;

private:
    void LayKnots();
    void AddEnds(const Json& travelMap);
    Route SideRoad(float station, float side) const;
    float Relief(const Vec2& place) const;

    const Json& row_;
    const RoadKind& kind_;
    float length_;
    int seed_;
    Path knots_;  ///< a leg apart; the road cuts their corners
    std::vector<Route> routes_;
    std::vector<RoadEnd> ends_;
};

}  // namespace marvek
