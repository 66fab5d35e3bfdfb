#include "bake/roads/road_layout.h"

#include <map>

#include "bake/scenery/noise_tile.h"
#include "engine/core/checked.h"
#include "engine/core/random.h"

namespace marvek {
namespace {

using namespace pavings;

constexpr float kHalfWidth = 800, kMargin = 600;         // of the land, beside the road and beyond its exits, m
constexpr float kSway = 150;                             // the main road keeps within this of x = 0, m
constexpr float kStep = 8;                               // of the roads' meshes, m
constexpr float kSideRoadExit = 260, kStartInside = 50;  // m
constexpr float kUnder = 0.012f;                         // paving that runs under the main road, m
constexpr float kRiverDepth = 3, kFordDepth = 0.25f, kFordHalfWidth = 16;  // m
// A sea's shore, from the paving: a bank down to a beach at a height over the water, which ends between the last two,
// m.
constexpr float kShoreFrom = 9, kBankWidth = 14, kBeachHeight = 0.5f, kBeachFrom = 28, kBeachWidth = 40;
constexpr int kKnotsBefore = 4;

const RoadKind& KindOf(const Json& name) {
    static const std::map<std::string, RoadKind> kKinds = {
        {"country", {9, kTwoLanes, kGravel, {2}, 80, "country"}},
        {"town", {9, kTwoLanes, kGravel, {2}, 60, "town"}},
        {"highway", {17, kFourLanes, kGravel, {5.7f, 1.9f}, 100, "highway", true}},
        {"dirt", {7.5f, kDirt, kDirt, {1.8f}, 50, "dirt"}},
    };
    const auto found = kKinds.find(name.AsString());
    if (found == kKinds.end()) name.Fail("no such kind of road");
    return found->second;
}

RoadEnd EndAt(const Json& point, const Json& travelMap, const Path& inward, float exit, float opening, float lane) {
    const auto inLane = [&](float along) {
        Pose pose = PoseAlong(inward, along);
        pose.position += pose.rotation * kRight * lane;
        return pose;
    };
    for (const Json& place : travelMap.At("places").Items()) {
        const Json::ItemList& pair = place.At("points").Items(2);
        if (pair[0] != point && pair[1] != point) continue;
        return {point.AsString(),        pair[pair[0] == point].AsString(), place.At("RU").AsString(),
                PoseAlong(inward, exit), inLane(exit + kStartInside),       inLane(exit + opening + kStartInside)};
    }
    point.Fail("the travel map has no such point");
}

}  // namespace

RoadLayout::RoadLayout(const Json& row, const Json& travelMap)
    : row_(row), kind_(KindOf(row.At("kind"))), length_(row.At("legs").AsInt() * kLeg), seed_(row.At("seed").AsInt()) {
    LayKnots();
    Path centre;
    for (float z = -kRunOut; z <= length_ + kRunOut; z += kStep) centre.push_back(Centre(z));
    Path even;
    for (float along = 0, all = PathLength(centre); along < all; along += kStep)
        even.push_back(PoseAlong(centre, along).position);
    routes_.push_back({even, kind_.width, kind_.paving, kind_.verge});
    AddEnds(travelMap);
}

float RoadLayout::Number(std::string_view key, float otherwise) const {
    return row_.Find(key) ? row_.At(key).AsFloat() : otherwise;
}

std::optional<float> RoadLayout::Station(std::string_view key) const {
    return row_.Find(key) ? std::optional(row_.At(key).AsInt() * kLeg) : std::nullopt;
}

Rect RoadLayout::Area() const {
    return {{-kHalfWidth, -kMargin}, {2 * kHalfWidth, length_ + 2 * kMargin}};
}

/// The road is straight and level for a leg around whatever joins or crosses it. Beyond its exits it turns out of
/// sight. It is level, too, for a leg each side of its two ends, so that a car set down at the start stands still
/// and does not roll back out of the map.
void RoadLayout::LayKnots() {
    const float bends = Number("bends"), grade = Number("grade"), ceiling = Number("sea") ? 5 : 60;
    const auto isCalm = [&](float station) {
        return std::ranges::any_of(std::array{"service", "river", "left", "right"},
                                   [&](const char* key) { return Station(key) == station; });
    };
    const float opening = Station("start").value_or(0);
    const auto isLevel = [&](float station) {
        return station == 0 || station == kLeg || station == opening || station == opening + kLeg ||
               station == length_ || station == length_ + kLeg;
    };
    Random random(seed_);
    Vec3 knot(0, 0, -kKnotsBefore * kLeg);
    for (float way = 1; knot.z <= length_ + kKnotsBefore * kLeg; knot.z += kLeg) {
        if (!isCalm(knot.z) && !isCalm(knot.z - kLeg)) {
            const bool beyond = knot.z <= 0 || knot.z > length_;
            const float swing = kLeg * (beyond ? 0.5f : bends * random.Float(0.35f, 1));
            if (beyond || random.Chance(0.7f)) way = -way;
            if (std::abs(knot.x + way * swing) > kSway) way = -way;
            knot.x += way * swing;
            const float rise = random.Float(-1, 1);  // drawn all the same, so that the bends stay where they were
            const float climb = isLevel(knot.z) ? 0 : kLeg * grade * rise;
            knot.y += knot.y + climb < 0 || knot.y + climb > ceiling ? -climb : climb;
            knot.y = Clamp(knot.y, 0.0f, ceiling);
        }
        knots_.push_back(knot);
    }
}

void RoadLayout::AddEnds(const Json& travelMap) {
    const Json::ItemList& points = row_.At("ends").Items();
    const auto add = [&](const Path& inward, float exit, float lane, float opening = 0) {
        ends_.push_back(EndAt(At(points, Count(ends_)), travelMap, inward, exit, opening, lane));
    };
    const auto inward = [&](float from, float way, float length) {
        Path path;
        for (float z = 0; z < length; z += 2) path.push_back(Centre(from + way * z));
        return path;
    };
    // A map opens at "start", on a level stretch where a driver who has just arrived sees what kind of place it is.
    const float opening = Station("start").value_or(0);
    add(inward(0, 1, opening + 2 * kStartInside), 0, kind_.lanes[0], opening);
    add(inward(length_, -1, 2 * kStartInside), 0, kind_.lanes[0]);
    for (const auto& [key, side] : {std::pair("left", -1.0f), {"right", 1.0f}}) {
        if (!Station(key)) continue;
        const Path& line = routes_.emplace_back(SideRoad(*Station(key), side)).centre;
        add({line.rbegin(), line.rend()}, PathLength(line) - kSideRoadExit, 2);
    }
    if (ends_.size() != points.size()) row_.Fail("each end beyond the second needs a \"left\" or a \"right\"");
}

Route RoadLayout::SideRoad(float station, float side) const {
    Path corners{{0, 0, 0}, {90, 0, 0}, {200, 0, 30}, {340, 0, -10}, {430, 0, 50}, {450, 0, 130}};
    for (Vec3& corner : corners) corner = Centre(station) + corner * Vec3(side, 1, 1) - kUp * kUnder;
    return {SmoothPath(corners, kStep)};
}

Vec3 RoadLayout::Centre(float station) const {
    const float legs = station / kLeg + kKnotsBefore;
    const int nearest = Clamp(RoundToInt(legs), 1, Count(knots_) - 2);
    const float t = legs - nearest + 0.5f;
    const Vec3& corner = knots_[nearest];
    return corner + (knots_[nearest - 1] - corner) * (Square(1 - t) / 2) + (knots_[nearest + 1] - corner) * (t * t / 2);
}

Pose RoadLayout::PoseAt(float station) const {
    return {Centre(station), LookRotation(Centre(station + 1) - Centre(station - 1))};
}

float RoadLayout::HeadingAt(float station) const {
    return EulerAngles(PoseAt(station).rotation).y;
}

Vec2 RoadLayout::Beside(float station, float offset) const {
    const Pose pose = PoseAt(station);
    return OnMap(pose.position + pose.rotation * kRight * offset);
}

float RoadLayout::FromRoad(const Vec2& place) const {
    const float station = Clamp(place.y, -kRunOut, length_ + kRunOut);
    const float x = Centre(station).x, slant = Centre(station + 1).x - x;
    float distance = std::hypot((place.x - x) / std::sqrt(1 + slant * slant), place.y - station);
    for (std::size_t side = 1; side < routes_.size(); ++side) {
        const Path& line = routes_[side].centre;
        if (std::abs(place.y - line[0].z) > distance + kLeg) continue;
        for (std::size_t i = 0; i < line.size(); i += 4) distance = std::min(distance, Distance(place, OnMap(line[i])));
    }
    return distance;
}

float RoadLayout::Pattern(const Vec2& place, float size, int layer) const {
    return Noise(place.x / size, place.y / size, seed_ * 8 + layer + 0.5f);
}

std::optional<float> RoadLayout::WaterLevel() const {
    if (Station("river")) return Centre(*Station("river")).y - kWaterDepth;
    return Number("sea") ? std::optional(-kWaterDepth) : std::nullopt;
}

/// The land rises away from the roads, so that its edge lies behind the skyline.
float RoadLayout::Relief(const Vec2& place) const {
    const float away = FromRoad(place), hills = Number("hills");
    const Vec3 road = Centre(place.y);
    const float rolling = (5 + hills / 7) * (Pattern(place, 170, 0) - 0.4f);
    const float peaks = 0.65f * Pattern(place, 430, 1) + 0.35f * Pattern(place, 190, 2);
    // Crags rise close to the road, in sharp ridges that the shader "Ground" bares to the rock.
    const float crags = Number("crags"), ridge = 1 - std::abs(2 * Pattern(place, 150, 7) - 1);
    const float land = road.y + rolling +
                       Ramp(30, Lerp(520.0f, 220.0f, crags), away) * (12 + hills * Ramp(0.25f, 0.8f, peaks)) +
                       crags * hills * 0.4f * ridge * ridge * Ramp(40, 260, away) +
                       10 * Ramp(kMargin - kRunOut, 0, std::min(place.y + kMargin, length_ + kMargin - place.y));
    const float seaward = Number("sea") * (place.x - road.x) + 50 * (Pattern(place, 260, 3) - 0.5f);
    return Number("sea") ? Lerp(land, -3 * kWaterDepth, Ramp(-20, 60, seaward)) : land;
}

GroundPlan RoadLayout::Ground() const {
    std::vector<Yard> yards;
    if (const auto station = Station("service")) {
        const Vec3 road = Centre(*station);
        const Contour outline = Moved(Rectangle({30, 64}), OnMap(road) + Vec2(kind_.width / 2 + 13, 0));
        yards.push_back({RoundCorners(outline, 8, 4), road.y - kUnder, kAsphalt});
    }
    GroundPlan ground(
        Area(), [&](Vec2 place) { return Relief(place); }, routes_, yards);
    if (const float side = Number("sea")) {
        // The shore comes closer than the road's own slopes would let it, and a beach runs along it.
        ground.Reshape([&](Vec2 place, float height) {
            const float out = side * (place.x - Centre(place.y).x) > 0 ? ground.Clearance(place) : 0;
            const float beach =
                Lerp(height, kBeachHeight - kWaterDepth, Ramp(kShoreFrom, kShoreFrom + kBankWidth, out));
            const float water = kBeachFrom + kBeachWidth * Pattern(place, 230, 8);
            return Lerp(beach, -2 * kWaterDepth, Ramp(water, water + kBankWidth, out));
        });
    }
    if (const auto station = Station("river")) {
        ground.Reshape([&](Vec2 place, float height) {
            const float out = std::abs(place.x - Centre(*station).x), ashore = Ramp(420, 600, out);
            const float across = std::abs(place.y - *station - Ramp(40, 300, out) * 110 * std::sin(place.x / 130));
            const float bed = Ramp(kBridgeLength / 2 - 15 + out / 3, 30, across) * (1 - ashore);
            const float shoal =
                Ramp(2 * kFordHalfWidth, kFordHalfWidth, std::abs(place.x - Centre(*station).x - kFord));
            return Lerp(height, *WaterLevel() - Lerp(kRiverDepth, kFordDepth, shoal), bed);
        });
    }
    return ground;
}

}  // namespace marvek
