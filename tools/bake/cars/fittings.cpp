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
        const float z = layout.Along(at.x);
        board = {{layout.halfWidth, LerpUnclamped(layout.Sill(0), layout.Belt(z), at.y), z}, -kForward, kUp, kRight};
    } else if (face == "top") {
        board = {{x, layout.height, layout.Along(at.y)}, kRight, kForward, kUp};
    } else {
        fitting["on"]->Fail("expected \"nose\", \"tail\", \"side\" or \"top\"");
    }
    Board deep = board;
    deep.depth = layout.length;
    const std::optional<Mark> mark = shell.skin.Touch(deep, {});
    if (mark) board.origin = mark->point;
    if (!mark && shell.Near()) fitting["at"]->Fail("this lies beside the car");

    // Turned towards the side, a lamp wraps round its corner.
    const Quat turn = Euler(0, fitting("turn", 0) * board.out.z, 0);
    board.right = turn * board.right;
    board.out = turn * board.out;
    board.depth = 0.3f;
    return board;
}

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
        const float out = Length(Vec2(vertex.position.x, vertex.position.z)) / radius;
        vertex.color = vertex.color * Grey(out > 0.9f ? 0.6f : (out > 0.5f ? 1 : (out > 0.1f ? 0.72f : 1)));
    });
    const Finish rim = fitting.Has("rim") ? ReadFinish(*fitting["rim"]) : kRubber;
    lamp +=
        Lathe({{radius + ring * 1.3f, -0.09f}, {radius + ring, 0}, {radius + ring * 0.5f, ring * 0.6f}, {radius, 0}},
              sides, 65)
            .Paint(rim);
    return lamp.Turn(90, 0, 0).Place({board.origin + board.out * fitting("raise", 0.015f), LookRotation(board.out)});
}

/// Level or upright bars across a contour.
Shape Bars(const Bodyshell& shell, const Board& board, const Contour& contour, int count, bool upright, float width,
           float height) {
    const int across = upright ? 0 : 1;
    Bounds extent;
    for (const Vec2& point : contour) extent.Include(Vec3(point, 0));
    Shape bars;
    for (int i = 1; i <= count; ++i) {
        const float at = Lerp(extent.min[across], extent.max[across], i / (count + 1.0f));
        Contour chord;
        for (std::size_t k = 0; k < contour.size(); ++k) {
            const Vec2 a = contour[k], b = contour[(k + 1) % contour.size()];
            if ((a[across] < at) != (b[across] < at))
                chord.push_back(Lerp(a, b, InverseLerp(a[across], b[across], at)));
        }
        const Contour section{{-width / 2, height - 0.008f}, {0, height}, {width / 2, height - 0.008f}};
        bars += Bead(Facing(shell.skin.Line(board, chord), board.out), section, 180);
    }
    return bars;
}

/// A patch that is flush, raised, or sunk into a hole in the panels.
Shape Panel(Bodyshell& shell, Row fitting, const Board& board, const Contour& contour, bool paired) {
    const Finish finish = ReadFinish(*fitting["finish"]);
    const float raise = fitting("raise", kFlush);
    Shape panel =
        shell.skin.Patch(board, contour).Move(board.out * raise).Paint(finish).ProjectUvs(board.right, board.up);
    if (raise < 0) {
        CutOut(shell.panels, board.Through(contour));
        if (paired) CutOut(shell.panels, Mirrored(board.Through(contour)));
    }
    const Trace edge = Facing(shell.skin.Around(board, contour), board.out);
    if (raise < 0) panel += Bead(edge, {{0, raise}, {0, 0.001f}}).Paint(Shaded(finish, 0.6f));
    if (fitting.Has("rim")) {
        const float width = fitting("rimWidth", 0.014f), level = std::max(raise, 0.0f);
        panel += Bead(edge, {{-0.003f, level - 0.002f}, {width * 0.45f, level + 0.007f}, {width, -0.004f}}, 100)
                     .Paint(ReadFinish(*fitting["rim"]));
    } else if (raise > 2 * kFlush) {
        panel += Bead(edge, {{0, raise}, {fitting("bevel", 0.004f), -0.003f}}).Paint(finish);
    }
    if (fitting.Has("bars")) {
        const Vec2 counts = fitting.Pair("bars");
        const float width = fitting("barWidth", 0.014f), height = raise < 0 ? 0.002f : raise + 0.009f;
        panel += (Bars(shell, board, contour, RoundToInt(counts.x), false, width, height) +
                  Bars(shell, board, contour, RoundToInt(counts.y), true, width, height - 0.001f))
                     .Paint(fitting.Has("barFinish") ? ReadFinish(*fitting["barFinish"]) : kPlastic);
    }
    return panel;
}

/// A seam or a moulding, along an open line or around a contour.
Shape Line(const Bodyshell& shell, Row fitting, const Board& board, const Vec2& place) {
    const float half = fitting("line") / 2, raise = fitting("raise", 0);
    const Trace trace = fitting.Has("path") ? shell.skin.Line(board, Moved(fitting.Points("path"), place))
                                            : shell.skin.Around(board, Moved(ContourOf(fitting, shell.detail), place));
    const Contour flat{{-half, 0.003f}, {half, 0.003f}};
    const Contour ridge{{-half, -0.001f}, {-half * 0.45f, raise}, {half * 0.45f, raise}, {half, -0.001f}};
    return Bead(trace, raise > 0 ? ridge : flat, 30).Paint(ReadFinish(*fitting["finish"]));
}

Shape FarPatch(const Bodyshell& shell, Row fitting, const Board& board, const Vec2& place) {
    if (fitting.Has("line")) return {};
    const Contour contour = fitting.Has("lamp") ? Circle(fitting("lamp") / 2, 6) : ContourOf(fitting, Detail::Far);
    const Finish finish = ReadFinish(*fitting["finish"]);
    const bool lamp = finish.material == kHeadLens.material || finish.material == kTailLens.material;
    if (finish.material == kPaint.material || (!lamp && SignedArea(contour) < kSmallestFarArea)) return {};
    const float raise = lamp ? 0.03f : 0.012f + std::max(fitting("raise", 0), 0.0f);
    return shell.skin.Patch(board, Moved(contour, place)).Move(board.out * raise).Paint(finish);
}

}  // namespace

void AddFitting(Bodyshell& shell, Row fitting) {
    fitting->AllowOnly({"on",     "at",    "shift", "turn",     "single", "repeat",   "size",
                        "points", "disc",  "lamp",  "line",     "path",   "round",    "finish",
                        "raise",  "bevel", "rim",   "rimWidth", "bars",   "barWidth", "barFinish"});
    const Board board = BoardFor(shell, fitting);
    const bool paired = !fitting.Flag("single") && (fitting.Text("on") == "side" || fitting.Pair("at").x != 0);
    const Vec3 repeat = fitting.Has("repeat") ? fitting["repeat"]->AsVec3() : Vec3(1, 0, 0);
    Shape made;
    for (int i = 0; i < repeat.x; ++i) {
        const Vec2 place = fitting.Pair("shift", {}) + Vec2(repeat.y, repeat.z) * static_cast<float>(i);
        if (!shell.Near()) {
            made += FarPatch(shell, fitting, board, place);
        } else if (fitting.Has("lamp")) {
            Board onPanel = board;
            if (const std::optional<Mark> mark = shell.skin.Touch(board, place)) onPanel.origin = mark->point;
            made += RoundLamp(fitting, onPanel);
        } else if (fitting.Has("line")) {
            made += Line(shell, fitting, board, place);
        } else {
            made += Panel(shell, fitting, board, Moved(ContourOf(fitting, shell.detail), place), paired);
        }
    }
    shell.parts += paired ? made.AddMirrored() : made;
}

void AddFittings(Bodyshell& shell) {
    for (const Row fitting : shell.layout.row.Entries("fittings")) AddFitting(shell, fitting);
}

}  // namespace marvek::cars
