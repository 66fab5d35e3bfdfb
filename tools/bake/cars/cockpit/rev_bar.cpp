/*
 * Builds a rev counter as a row of segments that grow taller to the right, with figures below and
 * a marker above. Bar turns a share of the scale, from 0 to 1, into a place and a height, and
 * segments, marker and figures all use it, so they stay in line. The face carries a faint print of
 * every segment, and the lit parts stand in front of it. The names of the parts go to
 * "QorDashboard", so they must match those given here.
 */
#include <fmt/format.h>

#include "bake/cars/cockpit/cluster.h"
#include "bake/cars/cockpit/cockpit.h"
#include "bake/cars/cockpit/scale.h"

/// The rising bar of a racing display, with a marker that slides along above it. Lengths are millimetres.
namespace marvek::cars {
namespace {

struct Bar {
    Scale scale;
    Vec2 foot;  ///< the lower left corner
    Vec2 size;

    // From 30% of the full height at the left to all of it at the right: a bar 40 high measures
    // 12, then 26 halfway, then 40.
    float HeightAt(float share) const { return size.y * Lerp(0.3f, 1, share); }
    Vec2 FootAt(float share) const { return foot + Vec2(size.x * share, 0); }
};

void AddSegments(ClusterWork& work, const Bar& bar, int count) {
    const float width = 0.72f * bar.size.x / static_cast<float>(count);
    const auto look = [&](const std::string& ink) {
        // The card is 1 high and each segment stretches it to its own height, so two meshes serve
        // the whole row.
        return work.WriteMesh("Segment" + ink, Card({width, 1}).Paint(kLuminous.Tinted(work.InkOf(ink).day)));
    };
    const Json lit = look("figure"), red = look("danger");
    for (int i = 0; i < count; ++i) {
        // Taken at the middle of the segment: of 20 segments, the first is at 0.025 and the last
        // at 0.975.
        const float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(count), height = bar.HeightAt(share);
        const Vec2 middle = bar.FootAt(share) + Vec2(0, height / 2);
        const std::string name = fmt::format("Segment{}", i);
        // With a top of 8000 and danger at 6500, segment 15 of 20 stands for 6200 and is plain,
        // while segment 16 stands for 6600 and is red.
        Json segment =
            ShownPart(name, share * bar.scale.Top() < bar.scale.danger ? lit : red, {work.Above(middle, 1), Quat()});
        segment["scale"] = Vec3(1, height, 1);
        // It starts hidden, so the faint panel printed below is what shows.
        segment["active"] = false;
        work.Add(segment);
        work.Component("QorDashboard")["tacho"].Push(name);
        work.face.Panel(middle, {width, height}, 0, work.InkOf("faint"));
    }
}

void AddMarker(ClusterWork& work, const Bar& bar) {
    const auto above = [&](float share) {
        // Height grows evenly with the share, so a straight slide from start to end stays 1.5 mm
        // above the segments all the way.
        return Pose{work.Above(bar.FootAt(share) + Vec2(0, bar.HeightAt(share) + 1.5f), 1), Quat()};
    };
    const Shape arrow = Polygon(AtDepth({{0, 0}, {-4, 6}, {4, 6}}, 0)).Paint(kLuminous.Tinted(work.InkOf("gear").day));
    Json end = Part("MarkerEnd", above(1));
    end["scale"] = 1.5f;
    work.Add(ShownPart("Marker", work.WriteMesh("Marker", arrow), above(0)));
    work.Add(Part("MarkerStart", above(0)));
    work.Add(end);
}

}  // namespace

void AddRevBar(ClusterWork& work, Row row) {
    row->AllowOnly({"is", "at", "size", "segments"});
    constexpr int kMostSteps = 10;
    // `at` is the middle of the bar, so half the size comes off to reach the corner.
    const Bar bar{ScaleOf("revs", work.car.layout, kMostSteps), row.Pair("at") - row.Pair("size") / 2.0f,
                  row.Pair("size")};
    AddSegments(work, bar, row["segments"]->AsInt());
    AddMarker(work, bar);
    // Both ends get a figure, so 8 steps print 9 of them.
    for (int i = 0; i <= bar.scale.steps; ++i) {
        const float rpm = bar.scale.step * static_cast<float>(i);
        work.face.Text(bar.FootAt(rpm / bar.scale.Top()) - Vec2(0, 9), std::to_string(RoundToInt(rpm / bar.scale.unit)),
                       14, work.InkOf(rpm < bar.scale.danger ? "marks" : "danger"));
    }
    work.Component("QorDashboard")
        .Merge(Json::Object({{"dt", "~"},
                             {"max1", bar.scale.Top()},
                             {"max2", bar.scale.Top()},
                             {"tacho_scale", "Marker"},
                             {"tacho_scale_x0", "MarkerStart"},
                             {"tacho_scale_x1", "MarkerEnd"}}));
}

}  // namespace marvek::cars
