/*
 * Turns the rows of "fittings" into shapes that lie on the car's skin. AddFitting checks a row's
 * keys, has BoardFor set a drawing board against the named face, and projects outlines from it:
 * near by RoundLamp, Line, or Panel with LampWorks, and from afar by the simpler FarPatch.
 * Mouldings with "run" take their own way, without a board. Shapes are made on one side, mirrored
 * if paired, and gathered in shell.parts; sunk panels also cut holes in shell.panels.
 */
#include "bake/cars/car_model.h"
#include "bake/mesh/convex.h"

/// Lamps, grilles, vents, mouldings and pressings: figures that a row draws on a face of the car.
namespace marvek::cars {
namespace {

constexpr float kFlush = 0.004f;            // m; the least that keeps a patch from flickering
constexpr float kSmallestFarArea = 0.012f;  // m²

/// A board at the fitting's place, given in shares of the face that it is on.
Board BoardFor(const Bodyshell& shell, Row fitting) {
    const CarLayout& layout = shell.layout;
    const std::string& face = fitting.Text("on");
    const Vec2 at = fitting.Pair("at");
    const float x = at.x * layout.halfWidth;
    // For nose and tail: `at.y` goes from the foot of the body at 0 to its top at 1. It is not
    // clamped, so a fitting may hang lower: with a foot at 0.3 and a top at 1, -0.1 gives 0.23.
    const auto onEnd = [&](float around, const Vec3& out) {
        const Vec3 foot = layout.body.At(around, 0);
        return Board{{x, LerpUnclamped(foot.y, layout.body.At(around, 1).y, at.y), foot.z}, kRight, kUp, out};
    };
    Board board;
    if (face == "nose") {
        board = onEnd(Hull::kNose, kForward);
    } else if (face == "tail") {
        board = onEnd(Hull::kTail, -kForward);
    } else if (face == "side") {
        // On the side, `at.x` is a place along the car and not across it; on the top, `at.y` is.
        const float z = layout.Along(at.x);
        board = {{layout.halfWidth, LerpUnclamped(layout.Sill(0), layout.Belt(z), at.y), z}, -kForward, kUp, kRight};
    } else if (face == "top") {
        board = {{x, layout.height, layout.Along(at.y)}, kRight, kForward, kUp};
    } else {
        fitting["on"]->Fail("expected \"nose\", \"tail\", \"side\" or \"top\"");
    }
    // The board starts on the car's outermost plane, and the skin may lie far behind it. A probe
    // as deep as the car is long finds it, and the origin moves there.
    Board deep = board;
    deep.depth = layout.length;
    const std::optional<Mark> mark = shell.skin.Touch(deep, {});
    if (mark) board.origin = mark->point;
    // Only the near shell reports a miss; another one goes on with the origin it had.
    if (!mark && shell.Near()) fitting["at"]->Fail("this lies beside the car");

    // Turned towards the side, a lamp wraps round its corner; tilted, it sweeps back over the wing.
    const Quat turn = Euler(-fitting("tilt", 0) * board.out.z, fitting("turn", 0) * board.out.z, 0);
    // In `turn`, out.z is 1 at the nose, -1 at the tail and 0 on the side and top, so "turn" and
    // "tilt" have an effect at the two ends alone. The sign keeps their sense the same at both
    // ends.
    board.up = turn * board.up;
    board.right = turn * board.right;
    board.out = turn * board.out;
    // Back from the probe's reach to 30 cm, so that figures are not thrown on distant parts of the
    // body.
    board.depth = 0.3f;
    return board;
}

// The first of "disc", "points" and "size" that the row has wins. Corners are rounded by shrinking
// the figure and growing it again, which keeps its size: 0.2 by 0.1 with a round of 0.02 goes to
// 0.16 by 0.06 and back. If nothing is left after shrinking, the sharp corners stay. From afar
// there is no rounding.
Contour ContourOf(Row fitting, Detail detail) {
    const bool near = detail == Detail::Near;
    if (fitting.Has("disc")) return Circle(fitting("disc") / 2, near ? 14 : 6);
    const Contour corners = fitting.Has("points") ? Wrapped(fitting.Points("points")) : Rectangle(fitting.Pair("size"));
    const float radius = near ? fitting("round", 0) : 0;
    const Contour core = Shrunk(corners, radius);
    return radius > 0 && !core.empty() ? Grown(core, radius, radius > 0.025f ? 30 : 45) : corners;
}

/// A round lamp in its own housing, with a domed lens.
Shape RoundLamp(Row fitting, const Board& board) {
    const float radius = fitting("lamp") / 2, ring = fitting("rimWidth", radius * 0.16f);
    const int sides = radius > 0.06f ? 16 : 10;
    const Finish lens = ReadFinish(*fitting["finish"]);
    Shape lamp = Lathe(
        {{radius, 0}, {radius * 0.72f, radius * 0.15f}, {radius * 0.3f, radius * 0.24f}, {0, radius * 0.26f}}, sides);
    // Seen through the lens, the reflector is dark at its edge and bright about the bulb.
    lamp.Paint(lens).ProjectUvs(kRight, kForward).Edit([&](Shape::Vertex& vertex) {
        // The lens has vertices at 1, 0.72, 0.3 and 0 radii alone, and the limits fall between
        // them, giving 0.6, 1, 0.72 and 1. A change to the lathe's profile needs these limits
        // checked.
        const float out = Length(Vec2(vertex.position.x, vertex.position.z)) / radius;
        vertex.color = vertex.color * Grey(out > 0.9f ? 0.6f : (out > 0.5f ? 1 : (out > 0.1f ? 0.72f : 1)));
    });
    const Finish rim = fitting.Has("rim") ? ReadFinish(*fitting["rim"]) : kRubber;
    // Ends at (radius, 0), where the lens begins, so no gap shows between them.
    lamp +=
        Lathe({{radius + ring * 1.3f, -0.09f}, {radius + ring, 0}, {radius + ring * 0.5f, ring * 0.6f}, {radius, 0}},
              sides, 65)
            .Paint(rim);
    return lamp.Turn(90, 0, 0).Place({board.origin + board.out * fitting("raise", 0.015f), LookRotation(board.out)});
}

/// The least and the greatest reach of a contour in a direction.
Vec2 Reach(const Contour& contour, const Vec2& direction) {
    // Starts inside out, so the first point sets both ends; an empty contour returns infinities.
    Vec2 reach(kInfinity, -kInfinity);
    for (const Vec2& point : contour) {
        reach = {std::min(reach.x, glm::dot(point, direction)), std::max(reach.y, glm::dot(point, direction))};
    }
    return reach;
}

/// Bars over a contour, spread evenly in the direction `across`.
Shape Bars(const Bodyshell& shell, const Board& board, const Contour& contour, int count, const Vec2& across,
           float width, float height) {
    const Vec2 reach = Reach(contour, across);
    Shape bars;
    for (int i = 1; i <= count; ++i) {
        // Divides the reach into one part more than there are bars, so none lies on the edge:
        // three bars from 0 to 1 stand at 0.25, 0.5 and 0.75.
        const float at = Lerp(reach.x, reach.y, i / (count + 1.0f));
        Contour chord;
        for (std::size_t k = 0; k < contour.size(); ++k) {
            const Vec2 a = contour[k], b = contour[(k + 1) % contour.size()];
            const float from = glm::dot(a, across), to = glm::dot(b, across);
            // Keeps the places where the outline crosses the bar's level. Testing "below" on one
            // side and "not below" on the other counts a corner lying on the level once and skips
            // edges that run along it. A convex figure gives two points.
            if ((from < at) != (to < at)) chord.push_back(Lerp(a, b, InverseLerp(from, to, at)));
        }
        const Contour section{{-width / 2, height - 0.008f}, {0, height}, {width / 2, height - 0.008f}};
        bars += Bead(Facing(shell.skin.Line(board, chord), board.out), section, 180);
    }
    return bars;
}

/// The level and upright bars of a grille, or its diamond lattice.
Shape Grating(const Bodyshell& shell, Row fitting, const Board& board, const Contour& contour, float height) {
    const Vec2 counts = fitting.Pair("bars", {});
    const float width = fitting("barWidth", fitting.Has("lattice") ? 0.009f : 0.014f);
    // The upright bars are 1 mm lower than the level ones, so that their ridges do not coincide
    // where they cross.
    Shape grating = Bars(shell, board, contour, RoundToInt(counts.x), {0, 1}, width, height) +
                    Bars(shell, board, contour, RoundToInt(counts.y), {1, 0}, width, height - 0.001f);
    if (fitting.Has("lattice")) {
        // Both directions have length 1, so the reach below is in metres and can be divided by the
        // spacing.
        for (const Vec2& across : {Vec2(0.6f, 0.8f), Vec2(-0.6f, 0.8f)}) {
            const Vec2 reach = Reach(contour, across);
            // The spacing comes out slightly under the one asked for: a reach of 0.3 at 0.05 makes
            // 6 bars, which Bars spreads 4.3 cm apart.
            const int count = RoundToInt((reach.y - reach.x) / fitting("lattice"));
            grating += Bars(shell, board, contour, count, across, width, height);
        }
    }
    return grating.Paint(fitting.Has("barFinish") ? ReadFinish(*fitting["barFinish"]) : kPlastic);
}

/// Gives parts of a lens other finishes. A zone is [finish, left, right, bottom, top], in shares of the figure.
void PaintZones(Shape& lens, Row zones, const Board& board, const Contour& contour) {
    constexpr float kOverlap = 0.001f;  // m; so that a zone which ends with the figure leaves no sliver
    const Vec2 xs = Reach(contour, {1, 0}), ys = Reach(contour, {0, 1});
    for (const Json& zone : zones->Items()) {
        // A zone has three items or five; four fail as a wrong count.
        const auto& items = zone.Items(zone.Items().size() > 3 ? 5 : 3);
        // Without bottom and top, indices 3 and 4 give 0 and 1, the full height of the figure.
        const auto share = [&](std::size_t i) { return i < items.size() ? items[i].AsFloat() : i - 3.0f; };
        const Vec2 low(Lerp(xs.x, xs.y, share(1)), Lerp(ys.x, ys.y, share(3)));
        const Vec2 high(Lerp(xs.x, xs.y, share(2)), Lerp(ys.x, ys.y, share(4)));
        const Contour window = Moved(Rectangle(high - low + kOverlap), (low + high) / 2.0f);
        // The piece is taken out of the lens, repainted and put back, so nothing lies double.
        // Where zones overlap, the later one wins.
        lens += CutOut(lens, board.Through(window)).Paint(ReadFinish(items[0]));
    }
}

/// What shines within a modern lamp: round projectors in bright rings, and a light guide.
Shape LampWorks(const Bodyshell& shell, Row fitting, const Board& board, const Vec2& place) {
    constexpr float kGuideWidth = 0.013f, kLensShare = 0.76f;
    const Finish light = fitting.Text("on") == "tail" ? kTailLens : kHeadLens;
    const float raise = fitting("raise", kFlush);
    // `height` is counted from the lamp's own face, so the works rise or sink with "raise".
    const auto disc = [&](const Vec2& middle, float radius, float height) {
        return shell.skin.Patch(board, Moved(Circle(radius, 10), middle)).Move(board.out * (raise + height));
    };
    Shape works;
    if (fitting.Has("eyes")) {
        for (const Json& item : fitting["eyes"]->Items()) {
            const Vec3 eye = item.AsVec3();  // x, y, diameter
            works += disc(place + Vec2(eye), eye.z / 2, 0.003f).Paint(kSteel);
            // Lies 3 mm above the steel disc and leaves its edge showing: an eye of 8 cm has a
            // lens of about 6.1 cm.
            works += disc(place + Vec2(eye), kLensShare * eye.z / 2, 0.006f).Paint(light);
        }
    }
    if (fitting.Has("guide")) {
        const Trace trace = Facing(shell.skin.Line(board, Moved(fitting.Points("guide"), place)), board.out);
        works += Bead(trace, {{-kGuideWidth / 2, raise + 0.007f}, {kGuideWidth / 2, raise + 0.007f}}).Paint(light);
    }
    return works.ProjectUvs(board.right, board.up);
}

/// A patch that is flush, raised, or sunk into a hole in the panels.
Shape Panel(Bodyshell& shell, Row fitting, const Board& board, const Contour& contour, bool paired) {
    const Finish finish = ReadFinish(*fitting["finish"]);
    const float raise = fitting("raise", kFlush);
    Shape panel =
        shell.skin.Patch(board, contour).Move(board.out * raise).Paint(finish).ProjectUvs(board.right, board.up);
    if (fitting.Has("zones")) PaintZones(panel, fitting["zones"], board, contour);
    if (raise < 0) {
        // The piece that is cut out is dropped, leaving a hole for the sunk patch to show through.
        // The other side's hole is cut here too, because AddFitting mirrors the shapes that it
        // gathers but not the holes.
        CutOut(shell.panels, board.Through(contour));
        if (paired) CutOut(shell.panels, Mirrored(board.Through(contour)));
    }
    const Trace edge = Facing(shell.skin.Around(board, contour), board.out);
    // The wall of the recess, from the sunk patch to 1 mm above the skin, darkened to read as
    // depth.
    if (raise < 0) panel += Bead(edge, {{0, raise}, {0, 0.001f}}).Paint(Shaded(finish, 0.6f));
    if (fitting.Has("rim")) {
        // A rim stays at the level of the skin even when its panel is sunk.
        const float width = fitting("rimWidth", 0.014f), level = std::max(raise, 0.0f);
        panel += Bead(edge, {{-0.003f, level - 0.002f}, {width * 0.45f, level + 0.007f}, {width, -0.004f}}, 100)
                     .Paint(ReadFinish(*fitting["rim"]));
    } else if (raise > 2 * kFlush) {
        // A patch more than 8 mm off the skin would seem to float, so a sloping edge joins it to
        // the body. A rim does that work where there is one.
        panel += Bead(edge, {{0, raise}, {fitting("bevel", 0.004f), -0.003f}}).Paint(finish);
    }
    return panel + Grating(shell, fitting, board, contour, raise < 0 ? 0.002f : raise + 0.009f);
}

Shape Moulding(Row fitting, const Trace& trace) {
    // "line" is the width. With no raise the moulding is a flat strip; otherwise its feet go 1 mm
    // into the skin to leave no gap below.
    const float half = fitting("line") / 2, raise = fitting("raise", 0);
    const Contour flat{{-half, 0.003f}, {half, 0.003f}};
    const Contour ridge{{-half, -0.001f}, {-half * 0.45f, raise}, {half * 0.45f, raise}, {half, -0.001f}};
    return Bead(trace, raise > 0 ? ridge : flat, 30).Paint(ReadFinish(*fitting["finish"]));
}

/// A moulding along the side through [place, level] points, which breaks off at the wheel arches.
Shape Run(const Bodyshell& shell, Row fitting) {
    const CarLayout& layout = shell.layout;
    Contour line;
    for (const Vec2& point : fitting.Points("run")) {
        const float z = layout.Along(point.x);
        line.emplace_back(z, Lerp(layout.Sill(0), layout.Belt(z), point.y));
    }
    std::vector<Region> arches;
    for (const AxleLayout& axle : layout.axles) {
        arches.push_back(Prism(ArchContour(layout, axle, Detail::Near), kRight, kUp));
    }
    const float margin = 0.6f * layout.row["arches"].Pair("flare").x;
    // Begins with one empty piece, and a new one is opened only after a piece that has points, so
    // a stretch inside an arch leaves at most one empty. Pieces of fewer than two points are not
    // drawn.
    std::vector<Contour> pieces(1);
    // Points every centimetre decide how close to the arch a moulding breaks off.
    for (const Vec2& point : Subdivided(line, 0.01f, false)) {
        const auto within = [&](const HalfSpace& side) { return side.Beyond({point, 0}) < margin; };
        const auto holds = [&](const Region& arch) { return std::ranges::all_of(arch, within); };
        if (std::ranges::none_of(arches, holds)) {
            pieces.back().push_back(point);
        } else if (!pieces.back().empty()) {
            pieces.emplace_back();
        }
    }
    Shape run;
    for (const Contour& piece : pieces) {
        if (piece.size() > 1) run += Moulding(fitting, shell.skin.Line(Board::Side(layout.halfWidth), piece));
    }
    return run.AddMirrored();
}

/// A seam or a moulding, along an open line or around a contour.
Shape Line(const Bodyshell& shell, Row fitting, const Board& board, const Vec2& place) {
    const Trace trace = fitting.Has("path") ? shell.skin.Line(board, Moved(fitting.Points("path"), place))
                                            : shell.skin.Around(board, Moved(ContourOf(fitting, shell.detail), place));
    return Moulding(fitting, trace);
}

Shape FarPatch(const Bodyshell& shell, Row fitting, const Board& board, const Vec2& place) {
    if (fitting.Has("line")) return {};
    const Contour contour = fitting.Has("lamp") ? Circle(fitting("lamp") / 2, 6) : ContourOf(fitting, Detail::Far);
    Finish finish = ReadFinish(*fitting["finish"]);
    // From afar, a housing is the light within it.
    if (fitting.Has("eyes") || fitting.Has("guide")) finish = fitting.Text("on") == "tail" ? kTailLens : kHeadLens;
    const bool lamp = finish.material == kHeadLens.material || finish.material == kTailLens.material;
    // Leaves out what would hardly show: figures in the body's paint, and small ones unless they
    // are lamps. 0.15 by 0.07 is 0.0105 m² and goes, 0.2 by 0.07 is 0.014 and stays.
    if (finish.material == kPaint.material || (!lamp && SignedArea(contour) < kSmallestFarArea)) return {};
    // No hole is cut from afar, so a sunk figure is drawn as if it were level, at 1.2 cm.
    const float raise = lamp ? 0.03f : 0.012f + std::max(fitting("raise", 0), 0.0f);
    return shell.skin.Patch(board, Moved(contour, place)).Move(board.out * raise).Paint(finish);
}

}  // namespace

void AddFitting(Bodyshell& shell, Row fitting) {
    // A misspelt key fails here instead of being ignored; a new key has to be added to this list.
    fitting->AllowOnly({"on",   "at",       "shift",     "turn",  "single",  "repeat", "size",  "points", "disc",
                        "lamp", "line",     "path",      "round", "finish",  "raise",  "bevel", "rim",    "rimWidth",
                        "bars", "barWidth", "barFinish", "tilt",  "lattice", "zones",  "eyes",  "guide",  "run"});
    // Comes before BoardFor, which needs "on" and "at"; a run is placed by its points.
    if (fitting.Has("run")) {
        if (shell.Near()) shell.parts += Run(shell, fitting);
        return;
    }
    const Board board = BoardFor(shell, fitting);
    // A figure on the car's middle line is not mirrored, as its copy would fall on itself.
    const bool paired = !fitting.Flag("single") && (fitting.Text("on") == "side" || fitting.Pair("at").x != 0);
    // Count, then the step across and up: [3, 0.1, 0] draws at 0, 0.1 and 0.2 from "shift".
    const Vec3 repeat = fitting.Has("repeat") ? fitting["repeat"]->AsVec3() : Vec3(1, 0, 0);
    Shape made;
    for (int i = 0; i < repeat.x; ++i) {
        const Vec2 place = fitting.Pair("shift", {}) + Vec2(repeat.y, repeat.z) * static_cast<float>(i);
        if (!shell.Near()) {
            made += FarPatch(shell, fitting, board, place);
        } else if (fitting.Has("lamp")) {
            Board onPanel = board;
            // A round lamp is a solid and is not projected like the other figures, so its own spot
            // on the skin is looked up for every repeat. On a miss it stays at the board's origin.
            if (const std::optional<Mark> mark = shell.skin.Touch(board, place)) onPanel.origin = mark->point;
            made += RoundLamp(fitting, onPanel);
        } else if (fitting.Has("line")) {
            made += Line(shell, fitting, board, place);
        } else {
            made += Panel(shell, fitting, board, Moved(ContourOf(fitting, shell.detail), place), paired);
            made += LampWorks(shell, fitting, board, place);
        }
    }
    // Mirrored once, after the repeats are gathered, so the whole row of figures is copied
    // together.
    shell.parts += paired ? made.AddMirrored() : made;
}

void AddFittings(Bodyshell& shell) {
    for (const Row fitting : shell.layout.row.Entries("fittings")) AddFitting(shell, fitting);
}

}  // namespace marvek::cars
