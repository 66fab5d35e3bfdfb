/*
 * Draws a square map of the landscape as an SVG and ties it to world coordinates. Layers are
 * painted back to front: field, woods, water, yards, buildings, then roads, so later ones cover
 * earlier ones. `MapDrawing` holds the frame that turns metres into picture fractions and pixels,
 * and the reference objects take their fractions from that same frame. Trees, footprints, yards
 * and routes are read at the time of the call, so what is added to the land later does not show.
 */
#include "bake/scenery/navigator_map.h"

#include <set>

#include <fmt/core.h>

#include "bake/scenery/svg_drawing.h"

namespace marvek {
namespace {

constexpr int kPixels = 1536;
constexpr float kSmallestSide = 4000;  // so that a small place is not shown from too near, m
constexpr float kPatch = 24;           // woods and water are drawn in squares of this size, m

constexpr Color kField = Rgb(0xE6E4CE), kWood = Rgb(0xA8CC94), kWater = Rgb(0x88BCE4), kYard = Rgb(0xC4C2BC),
                kBuilding = Rgb(0x8C7C70), kRoadEdge = Rgb(0x8C5A1C), kRoad = Rgb(0xFFB830), kTrack = Rgb(0xB89870);

class MapDrawing {
public:
    explicit MapDrawing(const Rect& area) {
        // The frame is square, so one scale serves both axes. At the smallest side, 4000 m over
        // 1536 pixels, a pixel covers about 2.6 m.
        const float side = std::max({area.size.x, area.size.y, kSmallestSide});
        frame_ = {area.Center() - side / 2, Vec2(side)};
        // This outline is in pixels already, so it goes straight to `drawing_` and not through
        // `Fill`, which converts from metres.
        drawing_.Fill(Moved(Rectangle(Vec2(kPixels)), Vec2(kPixels / 2)), kField);
    }

    Vec2 Uv(const Vec2& place) const { return (place - frame_.position) / frame_.size; }
    std::string Svg() const { return drawing_.Text(); }

    void Fill(Contour outline, const Color& color) {
        for (Vec2& point : outline) point = Pixel(point);
        drawing_.Fill(outline, color);
    }

    void Line(const Path& path, float metres, const Color& color) {
        Contour points;
        for (const Vec3& point : path) points.push_back(Pixel(OnMap(point)));
        drawing_.Line(points, metres * kPixels / frame_.size.x, color);
    }

    /// Round blots that run together, one for each patch that holds any of `places`.
    void Blots(const std::vector<Vec2>& places, const Color& color) {
        std::set<std::pair<int, int>> patches;
        std::string dots;
        for (const Vec2& place : places) {
            // Rounding down, not towards zero, keeps the patches on both sides of zero apart: -10
            // m falls in patch -1 and 10 m in patch 0. The first place in a patch gives the blot
            // its position.
            if (!patches.emplace(FloorToInt(place.x / kPatch), FloorToInt(place.y / kPatch)).second) continue;
            dots += fmt::format("M{:.1f} {:.1f}h.1", Pixel(place).x, Pixel(place).y);
        }
        // The dots are strokes 0.1 long, which the round caps swell to discs 1.7 patches, or 40.8
        // m, across. That is more than the patch size, so neighbours overlap.
        drawing_.Add(fmt::format(R"(<path d="{}" stroke="{}" stroke-width="{}" stroke-linecap="round"/>)", dots,
                                 SvgColor(color), 1.7f * kPatch * kPixels / frame_.size.x));
    }

private:
    // v grows northwards with z but SVG rows grow downwards, hence the flip.
    Vec2 Pixel(const Vec2& place) const { return Vec2(Uv(place).x, 1 - Uv(place).y) * static_cast<float>(kPixels); }

    Rect frame_;
    SvgDrawing drawing_{kPixels, kPixels};
};

void DrawNature(MapDrawing& map, const Landscape& land, const std::function<bool(Vec2)>& isWater) {
    std::vector<Vec2> trees, water;
    for (const Scattered& kind : {scattered::kBirch, scattered::kFir}) {
        for (const Vec3& tree : land.PlacesOf(kind)) trees.push_back(OnMap(tree));
    }
    const Rect& area = land.Ground().Area();
    // An empty `isWater` ends the loop before its first step, so it is not called.
    for (float z = area.position.y; isWater && z < area.Max().y; z += kPatch) {
        for (float x = area.position.x; x < area.Max().x; x += kPatch) {
            if (isWater({x, z})) water.emplace_back(x, z);
        }
    }
    map.Blots(trees, kWood);
    map.Blots(water, kWater);
}

/// Roads are drawn wider than they are, or they would be lost on so small a screen.
void DrawWorks(MapDrawing& map, const Landscape& land) {
    constexpr float kWidening = 6, kEdge = 7, kSmallestBuilding = 3, kNarrowestRoad = 6;  // m
    for (const Yard& yard : land.Ground().Yards()) map.Fill(yard.outline, kYard);
    for (const auto& [pose, bounds] : land.Footprints()) {
        const Vec2 size = OnMap(bounds.Size());
        if (std::min(size.x, size.y) < kSmallestBuilding || bounds.Size().y < 2) continue;
        Contour walls = Moved(Rectangle(size + 3.0f), OnMap(bounds.Center()));
        // The corners are in the prop's own space until its pose turns and moves them into the
        // world.
        for (Vec2& corner : walls) corner = OnMap(pose.position + pose.rotation * Vec3(corner.x, 0, corner.y));
        map.Fill(walls, kBuilding);
    }
    // The edges of all roads come before any filling, so that no edge cuts across a junction. A
    // road 8 m wide gets a 21 m edge under a 14 m filling, which leaves 3.5 m showing on each
    // side; a 4 m track is a single 10 m line.
    for (const Route& route : land.Ground().Routes()) {
        const bool track = route.width < kNarrowestRoad;
        map.Line(route.centre, route.width + kWidening + (track ? 0 : kEdge), track ? kTrack : kRoadEdge);
    }
    for (const Route& route : land.Ground().Routes()) {
        if (route.width >= kNarrowestRoad) map.Line(route.centre, route.width + kWidening, kRoad);
    }
}

}  // namespace

void AddNavigatorMap(Job& job, Landscape& land, const std::string& scene, const std::function<bool(Vec2)>& isWater) {
    MapDrawing map(land.Ground().Area());
    DrawNature(map, land, isWater);
    DrawWorks(map, land);

    // As an instrument it is lit by the day, and glows faintly at night.
    const std::string path = "Materials/" + scene + "navi";
    job.WriteSvgPicture(path, map.Svg());
    job.Write(path + ".texture.json", R"({"wrap": "Clamp"})");
    job.WriteMaterial(
        path, Json::Object({{"shader", "Instrument"}, {"_MainTex", path}, {"_Illum", path}, {"_EmissionLM", 0.22}}));

    // Each object pairs a world position with its place on the map, kept in the scale as u and
    // negated v. For a 4000 m frame centred on the origin, "ZeroRef" gets 0.5 and -0.5, and
    // "NavRef" 0.75 and -0.75, so 1000 m is a quarter of the map.
    for (const auto& [name, place] : {std::pair("ZeroRef", Vec2(0)), {"NavRef", Vec2(1000)}}) {
        const Vec2 uv = map.Uv(place);
        land.AddObject(
            Json::Object({{"name", name}, {"position", Vec3(place.x, 0, place.y)}, {"scale", Vec3(uv.x, 1, -uv.y)}}));
    }
}

}  // namespace marvek
