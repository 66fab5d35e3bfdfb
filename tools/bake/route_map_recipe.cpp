/*
 * Bakes the land of a map as an SVG picture, and a JSON list with an entry for each place, both
 * from the "route_map" table. The painter works in layers: river, roads and places return their
 * markup and also leave points in a shared list, and the cover then skips spots too near to those
 * points or to a symbol already set. So the cover has to be made last. The pieces replace marker
 * comments in a template SVG.
 */
#include <algorithm>

#include <fmt/core.h>

#include "bake/recipe.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

namespace marvek {
namespace {

using Line = std::vector<Vec2>;

constexpr Vec2 kScreenMiddle{640, 360};
constexpr float kWinding = 0.55f;  ///< how far a line may stray, for each unit of its length
constexpr float kStep = 4;         ///< between the points of a line
constexpr float kNameHalfWidth = 48;
constexpr float kNameDrop = 30;  ///< from a place to its name
constexpr int kTriesPerSymbol = 40;

Vec2 ReadPoint(const Json& json) {
    return {json.Items().at(0).AsFloat(), json.Items().at(1).AsFloat()};
}

// Takes the first place that lists the point. Nothing is returned after the loop, so Fail must not
// come back.
Vec2 PlaceOf(const Json& table, const Json& point) {
    for (const Json& place : table.At("places").Items()) {
        for (const Json& name : place.At("points").Items()) {
            if (name.AsString() == point.AsString()) return ReadPoint(place.At("at"));
        }
    }
    point.Fail("no place has this point");
}

/// From one point to another as a road or a river goes, and the same way every time.
Line Meander(const Vec2& from, const Vec2& to) {
    const Vec2 along = to - from;
    // Adding 1 keeps the divisor below from being zero when both ends are the same. A length of 20
    // gives 5 + 1 = 6 steps and so 7 points.
    const int steps = RoundToInt(Length(along) / kStep) + 1;
    Line line;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float stray = (Noise(t * 2.3f, from.x + 0.37f, to.y + 0.61f) - 0.5f) * std::sin(t * kPi) * kWinding;
        line.push_back(from + along * t + Vec2(-along.y, along.x) * stray);
    }
    return line;
}

std::string Stroke(const Line& line, std::string_view style) {
    std::string points;
    for (const Vec2& point : line) points += fmt::format("{:.1f},{:.1f} ", point.x, point.y);
    return fmt::format(R"(<polyline class="{}" points="{}"/>)", style, points);
}

/// Draws the layers of the picture, each keeping clear of those before it.
class MapPainter {
public:
    explicit MapPainter(const Json& table) : table_(table) {}

    std::string River() {
        const Json::ItemList& bends = table_.At("river").Items();
        Line river;
        for (std::size_t i = 1; i < bends.size(); ++i) {
            std::ranges::copy(Meander(ReadPoint(bends[i - 1]), ReadPoint(bends[i])), std::back_inserter(river));
        }
        Reserve(river);
        // SVG paints later elements over earlier ones, so the bank has to come first.
        return Stroke(river, "bank") + Stroke(river, "river");
    }

    /// All edges go under all surfaces, so that forks run together.
    std::string Roads() {
        std::string edges, surfaces;
        for (const Json& road : table_.At("roads").Items()) {
            const std::string kind = road.Find("kind") ? road.At("kind").AsString() : "";
            for (const Line& leg : Legs(road)) {
                Reserve(leg);
                edges += Stroke(leg, "edge " + kind);
                surfaces += Stroke(leg, "top " + kind);
            }
        }
        return edges + surfaces;
    }

    std::string Places() {
        std::string marks;
        for (const Json& place : table_.At("places").Items()) {
            const Vec2 at = ReadPoint(place.At("at"));
            marks += fmt::format(R"(<circle class="place" cx="{}" cy="{}" r="7"/>)", at.x, at.y);
            // Draws nothing, but keeps symbols off a strip 96 wide and 30 below the place, where
            // its name goes.
            Reserve(Meander(at + Vec2(-kNameHalfWidth, kNameDrop), at + Vec2(kNameHalfWidth, kNameDrop)));
        }
        return marks;
    }

    /// From the far ones to the near ones, which overlap them.
    std::string Cover() {
        for (const Json& patch : table_.At("cover").Items()) Strew(patch);
        // Patches may overlap, so sorting waits until the last one is strewn. In SVG y grows
        // downwards, so a larger y is nearer and is drawn later.
        std::ranges::stable_sort(symbols_, {}, [](const Symbol& symbol) { return symbol.at.y; });
        std::string uses;
        for (const Symbol& symbol : symbols_) {
            // The raw string needs its own delimiter, because the text holds a bracket followed by
            // a quote, which would end a plain one.
            uses += fmt::format(R"svg(<use href="#{}" transform="translate({:.1f} {:.1f}) scale({:.2f})"/>)svg",
                                symbol.name, symbol.at.x, symbol.at.y, random_.Float(0.85f, 1.15f));
        }
        return uses;
    }

private:
    struct Symbol {
        std::string name;
        Vec2 at;
        float gap;
    };

    // Two points are joined directly. Any other number gives a line from the fork to each point,
    // so such a road needs a "fork" in the table.
    std::vector<Line> Legs(const Json& road) const {
        const Json::ItemList& points = road.At("points").Items();
        if (points.size() == 2) return {Meander(PlaceOf(table_, points[0]), PlaceOf(table_, points[1]))};
        std::vector<Line> legs;
        for (const Json& point : points) legs.push_back(Meander(ReadPoint(road.At("fork")), PlaceOf(table_, point)));
        return legs;
    }

    void Reserve(const Line& line) { reserved_.insert(reserved_.end(), line.begin(), line.end()); }

    void Strew(const Json& patch) {
        const Vec2 radii = ReadPoint(patch.At("radii"));
        const float gap = patch.At("gap").AsFloat();
        // Tries grow with the patch's area in units of gap squared, so the gap must not be zero.
        // Radii of 60 and 40 with a gap of 20 give 40 * (1 + 6) = 280 tries, many of which may
        // find no room.
        const int tries = kTriesPerSymbol * (1 + RoundToInt(radii.x * radii.y / (gap * gap)));
        for (int i = 0; i < tries; ++i) {
            const Vec2 at = ReadPoint(patch.At("at")) + random_.InUnitCircle() * radii;
            if (HasRoom(at, gap)) symbols_.push_back({patch.At("symbol").AsString(), at, gap});
        }
    }

    bool HasRoom(const Vec2& at, float gap) const {
        const Vec2 middle = at - Vec2(0, gap / 4);  // a symbol stands on its place
        // Two symbols must stand the mean of their gaps apart: 25 for gaps of 20 and 30.
        const auto crowds = [&](const Symbol& other) { return Length(other.at - at) < (gap + other.gap) / 2; };
        const auto covers = [&](const Vec2& point) { return Length(point - middle) < gap * 0.6f + 6; };
        return std::ranges::none_of(symbols_, crowds) && std::ranges::none_of(reserved_, covers);
    }

    const Json& table_;
    Random random_;
    Line reserved_;
    std::vector<Symbol> symbols_;
};

void PaintLand(Job& job) {
    MapPainter painter(job.Table("route_map"));
    std::string svg = ReplaceAll(job.Read("tables/route_map.svg"), "<!-- river -->", painter.River());
    // The two calls may run in either order, which does no harm, as both just append to the
    // reserved points.
    svg = ReplaceAll(svg, "<!-- roads -->", painter.Roads() + painter.Places());
    job.WriteSvgPicture("Garage/Map/Land", ReplaceAll(svg, "<!-- cover -->", painter.Cover()));
}

void WritePlaces(Job& job) {
    std::vector<std::string> places;
    for (const Json& place : job.Table("route_map").At("places").Items()) {
        const Json::ItemList& points = place.At("points").Items();
        // Turns picture coordinates, from the top left with y down, into ones from the middle with
        // y up: (700, 300) is written as [60, 60].
        const Vec2 at = ReadPoint(place.At("at")) - kScreenMiddle;
        places.push_back(fmt::format(R"({{"name": {1}, "template": "Garage/Map/Place", "with": )"
                                     R"({{"from": {0}, "to": {1}, "at": [{2}, {3}], "EN": {4}, "RU": {5}}}}})",
                                     points.at(0).Dump(), points.at(1).Dump(), at.x, -at.y, place.At("EN").Dump(),
                                     place.At("RU").Dump()));
    }
    job.Write("Garage/Map/Places.template.json", fmt::format(R"({{"children": [{}]}})", Join(places, ",\n")));
}

}  // namespace

/// The travel map: its picture, and a button for each of its places.
RECIPE(RouteMap) {
    plan.Add("land", PaintLand);
    plan.Add("places", WritePlaces);
}

}  // namespace marvek
