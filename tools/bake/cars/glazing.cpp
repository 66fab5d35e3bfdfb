#include "bake/cars/car_model.h"
#include "bake/mesh/convex.h"

namespace marvek::cars {
namespace {

constexpr float kLiningDepth = 0.03f;  // m

struct Window {
    Board board;
    Contour contour;
    bool paired = false;  ///< has a twin on the left
};

/// The cabin's wall between two places around it, as a board sees it.
Contour WallContour(const Hull& cabin, const Board& board, float from, float to, bool mirrored) {
    constexpr int kSteps = 4;
    Contour points;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            points.push_back(board.Flatten(cabin.At(Lerp(from, to, 1.0f * i / kSteps), cabin.edgeLevel * j / kSteps)));
            if (mirrored) points.push_back(points.back() * Vec2(-1, 1));
        }
    }
    return Wrapped(points);
}

/// Rounds the corners, and drops the points that tell little: each one costs triangles in every layer around a window.
Contour Softened(const Contour& convex, float radius, Detail detail) {
    Contour core = Shrunk(convex, radius);
    if (core.empty()) return convex;
    Path ring = AtDepth(core, 0);
    ring.push_back(ring.front());
    Contour plain;
    for (const std::size_t i : TellingPoints(ring, detail == Detail::Near ? 0.004f : 0.04f))
        plain.emplace_back(ring[i]);
    return detail == Detail::Near ? Grown(Wrapped(plain), radius, 32) : Inset(Wrapped(plain), -radius * 0.8f);
}

/// The windscreen or the back window: one pane, or two with a post between.
void AddEndWindow(std::vector<Window>& windows, const Bodyshell& shell, Row form, float middle, float corner) {
    if (!form.Has("frame")) return;
    const Hull& cabin = shell.layout.cabin;
    const Vec3 foot = cabin.At(middle, 0), head = cabin.At(middle, cabin.edgeLevel), up = Normalized(head - foot);
    const Board board{foot, kRight, up, Cross(kRight, up) * (middle == Hull::kNose ? 1.0f : -1.0f), 0.35f};

    const Vec3 frame = form["frame"]->AsVec3();  // at the sides, below and above
    Contour contour = WallContour(cabin, board, middle, corner, true);
    const Contour wall = contour;
    for (const Vec2& shift : {Vec2(frame.x, 0), Vec2(-frame.x, 0), Vec2(0, frame.y), Vec2(0, -frame.z)}) {
        const Contour moved = Moved(wall, shift);
        for (std::size_t i = 0; i < moved.size(); ++i) {
            const Vec2 along = moved[(i + 1) % moved.size()] - moved[i];
            contour = Trimmed(contour, moved[i], {along.y, -along.x});
        }
    }
    // An upright screen on a crowned deck has a hollow lower edge, which a convex contour overshoots.
    contour = Trimmed(contour, {0, frame.y}, {0, -1});
    const float post = form("post");
    if (post > 0) contour = Trimmed(contour, {post / 2, 0}, {-1, 0});
    if (contour.empty()) form->Fail("the frame leaves no window");
    windows.push_back({board, Softened(contour, shell.layout.row["windows"]("round"), shell.detail), post > 0});
}

/// All the side glass and the pillars within it.
Contour Daylight(const CarLayout& layout) {
    const Row form = layout.row["windows"];
    const Vec2 end = form.Pair("end");
    const float z = layout.Along(end.x);
    const Contour daylight = Trimmed(Shrunk(CabinSide(layout), form("frame")), {z, layout.Belt(z)}, {-1, end.y});
    if (daylight.empty()) form->Fail("there is no room for side windows");
    return daylight;
}

void AddSideWindows(std::vector<Window>& windows, const Bodyshell& shell) {
    const CarLayout& layout = shell.layout;
    const Row form = layout.row["windows"];
    const auto add = [&](const Contour& pane) {
        if (pane.empty()) form["pillars"]->Fail("a pillar lies outside the side windows");
        windows.push_back({Board::Side(layout.halfWidth), Softened(pane, form("round"), shell.detail), true});
    };
    Contour rest = Daylight(layout);
    for (const Json& item : form["pillars"]->Items()) {
        const Vec3 pillar = item.AsVec3();  // place, width, slant
        const float z = layout.Along(pillar.x), y = layout.Belt(z);
        add(Trimmed(rest, {z + pillar.y / 2, y}, {-1, pillar.z}));
        rest = Trimmed(rest, {z - pillar.y / 2, y}, {1, -pillar.z});
    }
    add(rest);
}

/// Closes the gap between the panel and the lining.
Shape Reveal(const Trace& edge, const Window& window, const Skin& lining) {
    Path outer, inner;
    for (const Mark& mark : edge) {
        const std::optional<Mark> behind = lining.Touch(window.board, window.board.Flatten(mark.point));
        outer.push_back(mark.point);
        inner.push_back(behind ? behind->point : mark.point - window.board.out * kLiningDepth);
    }
    return Loft({outer, inner});
}

void Fit(const Window& window, Bodyshell& shell, const Skin& lining) {
    const Region region = window.board.Through(window.contour);
    const Trace edge = shell.skin.Around(window.board, window.contour);
    const Finish seal = ReadFinish(*shell.layout.row["windows"]["seal"]);
    Shape outside = shell.skin.Patch(window.board, window.contour).Inflate(-0.003f).Paint(kGlass);
    outside += Bead(edge, {{-0.012f, -0.004f}, {-0.002f, 0.007f}, {0.012f, 0.001f}}).Paint(seal);
    Shape reveal =
        Reveal(edge, window, lining).Paint(Shaded(ReadFinish(*shell.layout.row["interior"]["lining"]), 0.8f));

    CutOut(shell.panels, region);
    CutOut(shell.lining, region);
    if (window.paired) {
        CutOut(shell.panels, Mirrored(region));
        CutOut(shell.lining, Mirrored(region));
        outside.AddMirrored();
        reveal.AddMirrored();
    }
    shell.parts += outside + reveal;
}

/// Blacks out the pillars, and draws a bright line around the side glass, as far as the row asks for them.
void DressDaylight(Bodyshell& shell) {
    const Row form = shell.layout.row["windows"];
    const Board side = Board::Side(shell.layout.halfWidth);
    const Contour around = Inset(Softened(Daylight(shell.layout), form("round"), shell.detail), -0.01f);
    if (form.Flag("blackPillars")) {
        const Region region = side.Through(around);
        shell.panels += (CutOut(shell.panels, region) + CutOut(shell.panels, Mirrored(region))).Paint(kBlackGloss);
    }
    if (form.Has("surround")) {
        shell.AddBothSides(Bead(shell.skin.Around(side, around), {{-0.008f, 0.002f}, {0, 0.011f}, {0.009f, 0}}),
                           ReadFinish(*form["surround"]));
    }
}

}  // namespace

Contour CabinSide(const CarLayout& layout) {
    return WallContour(layout.cabin, Board::Side(layout.halfWidth), Hull::kSideFront - 0.3f, Hull::kSideRear + 0.3f,
                       false);
}

void Glaze(Bodyshell& shell) {
    const CarLayout& layout = shell.layout;
    std::vector<Window> windows;
    // The rounder the corner, the further the windscreen wraps into it, or the pillar would blind the driver.
    const float wrap = Lerp(0.35f, 0.62f, InverseLerp(0.08f, 0.3f, layout.cabin.front.corner.x));
    AddEndWindow(windows, shell, layout.row["cabin"]["screen"], Hull::kNose, Hull::kFrontCorner + wrap);
    AddEndWindow(windows, shell, layout.row["cabin"]["back"], Hull::kTail, Hull::kRearCorner - 0.35f);
    AddSideWindows(windows, shell);

    if (!shell.Near()) {
        for (const Window& window : windows) {
            Shape pane = shell.skin.Patch(window.board, window.contour).Move(window.board.out * 0.015f);
            pane.Paint(kMatt.Tinted({0.13f, 0.17f, 0.2f}));
            shell.parts += window.paired ? pane.AddMirrored() : pane;
        }
        return;
    }
    shell.lining = layout.cabin.Build(Detail::Lining).Crease(180).Inflate(-kLiningDepth).Flip();
    const Skin lining(shell.lining);
    DressDaylight(shell);
    for (const Window& window : windows) Fit(window, shell, lining);
}

}  // namespace marvek::cars
