/*
 * Builds a dial from its row: the well and figures are painted on the cluster's face, the rim and
 * boss join its rims, and the moving parts become children. `Dial` maps values to angles, and
 * ticks, numerals, needle and sectors all go through that mapping so that they agree. The needle
 * or sector settings then tell the game the same rate, or a fixed one for sectors.
 */
#include <fmt/format.h>

#include "bake/cars/cockpit/cluster.h"
#include "bake/cars/cockpit/cockpit.h"
#include "bake/cars/cockpit/scale.h"

/// A round instrument, with a needle or with sectors that light up. Lengths are millimetres.
namespace marvek::cars {
namespace {

constexpr float kRpmPerFactor = 10;

struct Dial {
    std::string reads;
    Scale scale;
    Vec2 centre;
    float radius;
    float from, to;  ///< degrees clockwise from twelve o'clock
    float numerals;  ///< their size, unless they would touch
    float ticks;     ///< the length of the long ones

    // The top of the scale must not be zero. From -125 to 125 with a top of 250, a unit is one
    // degree and 100 lies at -25.
    float DegreesPerUnit() const { return (to - from) / scale.Top(); }
    float AngleOf(float value) const { return from + value * DegreesPerUnit(); }
};

void PrintTicks(ClusterWork& work, const Dial& dial) {
    const Scale& scale = dial.scale;
    const float outer = dial.radius - 3;
    if (scale.danger < scale.Top()) {
        work.face.Band(dial.centre, outer - 2, dial.AngleOf(scale.danger), dial.to, 4, work.InkOf("danger"));
    }
    // Counts whole ticks, both ends included, so no rounding error builds up. With a step of 20 in
    // 4 divisions, tick 4 is a long one at 20 and tick 5 a short one at 25.
    for (int i = 0; i <= scale.steps * scale.divisions; ++i) {
        const bool numbered = i % scale.divisions == 0;
        const float value = scale.step * static_cast<float>(i) / static_cast<float>(scale.divisions);
        const float angle = dial.AngleOf(value), inner = outer - dial.ticks * (numbered ? 1 : 0.6f);
        work.face.Line(OnClock(dial.centre, inner, angle), OnClock(dial.centre, outer, angle), numbered ? 2.4f : 1.2f,
                       work.InkOf(value < scale.danger ? "marks" : "danger"));
    }
}

struct Numeral {
    std::string text;
    Vec2 place;
    Vec2 half;  ///< of its outline
};

/// Each stands as near its tick as its own outline allows.
Numeral NumeralAt(const Dial& dial, int step, float size) {
    constexpr Vec2 kDigit{0.5f, 0.71f};  // ems
    const float value = dial.scale.step * static_cast<float>(step), angle = dial.AngleOf(value);
    const std::string text = std::to_string(RoundToInt(value / dial.scale.unit));
    const Vec2 half = kDigit * Vec2(text.size(), 1) * size / 2.0f;
    // Half the outline as seen along the spoke. Two digits of size 16 have halves of 8 and 5.68,
    // so the reach is 5.68 at twelve o'clock and 8 at three.
    const float reach = Length(OnClock({}, 1, angle) * half);
    return {text, OnClock(dial.centre, dial.radius - dial.ticks - 6 - reach, angle), half};
}

bool Crowded(const Dial& dial, float size) {
    constexpr Vec2 kLeastGap{4, 2};
    for (int i = 0; i < dial.scale.steps; ++i) {
        const Numeral one = NumeralAt(dial, i, size), next = NumeralAt(dial, i + 1, size);
        // The free space between two outlines on each axis, negative where they overlap.
        // Neighbours crowd each other only when both axes are short: numerals stacked 3 mm apart
        // are fine even if they share the same x.
        const Vec2 gap = glm::abs(next.place - one.place) - one.half - next.half;
        if (gap.x < kLeastGap.x && gap.y < kLeastGap.y) return true;
    }
    return false;
}

void PrintNumerals(ClusterWork& work, const Dial& dial) {
    // Shrinking stops here, and numerals that still crowd are printed anyway. A row that asks for
    // a smaller size keeps it.
    constexpr float kSmallest = 11;
    float size = dial.numerals;
    while (size > kSmallest && Crowded(dial, size)) size -= 0.5f;
    for (int i = 0; i <= dial.scale.steps; ++i) {
        const Numeral numeral = NumeralAt(dial, i, size);
        const bool safe = dial.scale.step * static_cast<float>(i) < dial.scale.danger;
        work.face.Text(numeral.place, numeral.text, size, work.InkOf(safe ? "marks" : "danger"));
    }
}

/// Turns a profile of (radius, height off the face) about the dial's axis.
Shape Turned(const Contour& profile, const Vec2& centre, int sides) {
    // The quarter turn brings the profile's height to -z, towards the reader.
    return Lathe(profile, sides, 70).Turn(-90, 0, 0).Move({centre, 0});
}

void AddWell(ClusterWork& work, const Dial& dial) {
    const float r = dial.radius;
    work.face.Panel(dial.centre, Vec2(2 * r), r, work.InkOf("dial"));
    work.face.Hollow(dial.centre, r);
    // The profile reaches from outside the radius to 0.6 mm inside it, which covers the painted
    // edge of the well.
    work.rims += Turned({{r + 3.6f, 0}, {r + 3, 3.5f}, {r + 1.4f, 4.5f}, {r - 0.6f, 0}}, dial.centre, 40)
                     .Paint(ReadFinish(*work.design["rim"]));
}

/// Returns its path.
std::string AddNeedle(ClusterWork& work, const Dial& dial) {
    // Material, mesh and spindle are all named after `reads`, so a cluster can have only one
    // needle for each reading.
    const std::string material = "Cars/" + work.car.name + "/" + work.name + "Needle" + dial.reads;
    work.car.job.WriteMaterial(material, Json::Object({{"shader", "Instrument"}}));
    work.made.backlit.Push(material);

    // The boss follows the radius within limits: 45 gives 6.3, while 20 would give 2.8 and is
    // raised to 4.
    const float tip = dial.radius - 6, boss = Clamp(dial.radius * 0.14f, 4, 10);
    Shape needle = Polygon(AtDepth({{-2.4f, -1.7f * boss}, {-0.8f, tip}, {0.8f, tip}, {2.4f, -1.7f * boss}}, 0));
    needle.Paint({material, work.InkOf("needle").day});
    work.rims += Turned({{boss, 0}, {boss, 4}, {boss * 0.7f, 5.5f}, {0, 6}}, dial.centre, 16).Paint(kPlastic);

    // Its spindle points at the driver, who then sees a growing angle as clockwise.
    const Quat about = Euler(0, 180, 0);
    Json spindle = Part(dial.reads + "Spindle", {work.Above(dial.centre, 2.5f), about});
    // The mesh is turned back by the spindle's half turn so that its front still faces the driver.
    // The needle rests at the start of the scale and turns about its own z.
    spindle["children"].Push(
        ShownPart("Needle", work.WriteMesh("Needle" + dial.reads, needle.Turn(about)), {{}, Euler(0, 0, dial.from)}));
    work.Add(spindle);
    return work.PathOf(dial.reads + "Spindle/Needle");
}

Json NeedleSettings(const Dial& dial, const std::string& needle) {
    constexpr float kOvertravel = 1.02f;  // the needle's stop lies just beyond the scale
    // The speed limit is passed on as a value, the one for revs as an angle. For a top of 8000
    // over -125 to 125, the stop is 8160 and its angle 130.
    const float rate = dial.DegreesPerUnit(), stop = kOvertravel * dial.scale.Top();
    if (dial.reads == "speed") {
        return Json::Object({{"speedoMeterNeedleOnBoard", needle},
                             {"speedoMeterNeedleAngle", dial.from},
                             {"speedoMeterFactor", rate},
                             {"use_speed_arrow_limit", true},
                             {"speedometer_arrow_speed_limit", stop}});
    }
    if (dial.reads == "revs") {
        return Json::Object({{"tachoMeterNeedleOnBoard", needle},
                             {"tachoMeterNeedleAngle", dial.from},
                             {"RPMFactor", rate * kRpmPerFactor},
                             {"use_tacho_arrow_limit", true},
                             {"tachometer_arrow_speed_limit", dial.AngleOf(stop)}});
    }
    return Json::Object(
        {{"boost_gauge_arrow", needle}, {"boost_gauge_arrow_start", dial.from}, {"boost_gauge_factor", rate}});
}

void AddSectors(ClusterWork& work, const Dial& dial, int count) {
    // Each sector fills 80% of its share: 25 of them over 250 degrees take 10 each, with 8 lit and
    // 2 left as gaps.
    const float span = (dial.to - dial.from) / static_cast<float>(count), half = 0.4f * span, outer = dial.radius - 3;
    const Shape sector =
        Polygon(AtDepth({OnClock({}, outer, -half), OnClock({}, outer, half), OnClock({}, outer - dial.ticks, half),
                         OnClock({}, outer - dial.ticks, -half)},
                        0));
    const auto look = [&](const std::string& ink) {
        return work.WriteMesh(dial.reads + ink, Shape(sector).Paint(kLuminous.Tinted(work.InkOf(ink).day)));
    };
    // Three meshes serve all sectors, since each is the same shape turned into place.
    const Json unlit = look("faint"), lit = look("figure"), red = look("danger");

    const std::string row = dial.reads == "speed" ? "speedo" : "tacho";
    for (int i = 0; i < count; ++i) {
        const float angle = dial.from + span * (static_cast<float>(i) + 0.5f);
        // Negative because these parts keep the face's axes, without the half turn that a needle's
        // spindle has.
        const Pose pose{work.Above(dial.centre, 1), Euler(0, 0, -angle)};
        const std::string off = fmt::format("{}Off{}", row, i), on = fmt::format("{}On{}", row, i);
        Json shining = ShownPart(on, angle < dial.AngleOf(dial.scale.danger) ? lit : red, pose);
        shining["active"] = false;
        work.Add(shining);
        work.Add(ShownPart(off, unlit, pose));
        // Both lists grow in the same pass, so an index means the same sector in each.
        work.Component("DashboarAnimation")[row + "_defaultSectors"].Push(off);
        work.Component("DashboarAnimation")[row + "_activeSectors"].Push(on);
    }

    // Sectors follow the angle of a needle that is not there. Those of speed wait for its first 20 degrees, which at
    // this rate are 2 km/h.
    constexpr float kDegreesPerUnit = 10;
    work.made.dashBoard[row == "speedo" ? "speedoMeterFactor" : "RPMFactor"] =
        kDegreesPerUnit * (row == "speedo" ? 1 : kRpmPerFactor);
    // The whole scale at the rate above: a top of 240 gives 2400 degrees.
    work.Component("DashboarAnimation")[row + "_angle_range"] = kDegreesPerUnit * dial.scale.Top();
    work.Component("DashboarAnimation")["db"] = "~/DashBoard";
}

}  // namespace

void AddDial(ClusterWork& work, Row row) {
    row->AllowOnly(
        {"is", "reads", "at", "radius", "sweep", "steps", "numerals", "ticks", "caption", "flat", "sectors", "top"});
    const Vec2 sweep = row.Pair("sweep", {-125, 125});
    const Dial dial{row.Text("reads"),
                    ScaleOf(*row["reads"], work.car.layout, RoundToInt(row("steps", 9)), row("top", 0)),
                    row.Pair("at"),
                    row("radius"),
                    sweep.x,
                    sweep.y,
                    row("numerals", 16),
                    row("ticks", 7)};
    // The well is painted before the figures, which it would otherwise cover.
    if (!row.Flag("flat")) AddWell(work, dial);
    PrintNumerals(work, dial);
    constexpr float kCaptionSize = 11;  // mm
    AddCaptionText(work, dial.centre + row.Pair("caption", {0, -0.66f * dial.radius}), dial.scale.caption,
                   kCaptionSize);

    if (row.Has("sectors")) {
        // `AddSectors` treats everything but speed as revs, so boost must not get there.
        if (dial.reads == "boost") row["sectors"]->Fail("only speed and revs can have sectors");
        // Leaves before the ticks, the needle and the speed check, none of which apply to sectors.
        return AddSectors(work, dial, row["sectors"]->AsInt());
    }
    constexpr float kSlowestSpeedometer = 0.5f;  // degrees for each km/h; the game raises anything less to this
    // Below this rate the needle would run ahead of the printed scale. A sweep of 250 degrees
    // allows a top of up to 500 km/h, while 180 degrees for 400 gives 0.45 and fails.
    if (dial.reads == "speed" && dial.DegreesPerUnit() < kSlowestSpeedometer) {
        row->Fail(work.car.name + " is too fast for the sweep of this dial");
    }
    PrintTicks(work, dial);
    // Merging keeps the fields that other dials of the cluster have already set.
    work.made.dashBoard.Merge(NeedleSettings(dial, AddNeedle(work, dial)));
}

}  // namespace marvek::cars
