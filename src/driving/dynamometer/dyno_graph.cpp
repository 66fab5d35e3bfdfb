/*
 * Draws torque and power into a bitmap, pixel by pixel. DrawCurves walks the graph's columns,
 * picks one sample for each and hands it to two pens, which scale it to a row and join it to the
 * point before through DrawLine. The pens divide by the axis tops, so these must be above 0;
 * ScaleTop gives such a top even for a peak of 0.
 */
#include "driving/dynamometer/dyno_graph.h"

#include "engine/core/checked.h"

namespace marvek::DynoGraph {
namespace {

constexpr Color32 kGrid{198, 219, 235};
constexpr Color32 kPower{255, 0, 0};
constexpr Color32 kTorque{0, 255, 0};

/// Draws one curve from left to right.
class Pen {
public:
    Pen(Bitmap& picture, int top, Color32 color) : picture_(picture), top_(top), color_(color) {}

    // With a top of 200, a value of 100 lands on row 100 * 328 / 200 + 66 = 230. The position is
    // kept even when nothing is drawn, so a curve that rises from the axis is not joined to its
    // low point.
    void MoveTo(int column, int value) {
        constexpr int kLowestRow = kBottom + 1;  // what is not above it would be drawn over the axis
        const float height = Clamp(static_cast<float>(value) * kHeight / top_, 0, kHeight) + kBottom;
        const int row = RoundToInt(height);
        if (height > kLowestRow) {
            picture_.Set(column, row, color_);
            if (column_ > kLeft && row_ > kLowestRow) DrawLine(picture_, column_, row_, column, row, color_);
        }
        column_ = column;
        row_ = row;
    }

private:
    Bitmap& picture_;
    int top_;
    Color32 color_;
    int column_ = 0;
    int row_ = 0;
};

}  // namespace

int WithHeadroom(int peak) {
    return RoundToInt(peak * kHeadroom);
}

int WithoutHeadroom(int top) {
    return RoundToInt(top / kHeadroom);
}

int ScaleTop(int top) {
    constexpr int kStep = 70;
    // The 1.0 keeps the fraction for rounding up: 70 stays 70, 71 becomes 140.
    return top <= 0 ? 2 * kStep : CeilToInt(1.0 * top / kStep) * kStep;
}

void DrawLine(Bitmap& picture, int x0, int y0, int x1, int y1, Color32 color) {
    const glm::ivec2 way(x1 - x0, y1 - y0);
    const glm::ivec2 step(way.x < 0 ? -1 : 1, way.y < 0 ? -1 : 1);
    const int along = std::abs(way.x) > std::abs(way.y) ? 0 : 1;
    const int across = 1 - along;
    const int length = std::abs(way[along]), rise = std::abs(way[across]);

    glm::ivec2 point(x0, y0);
    picture.Set(point.x, point.y, color);
    // Integer stepping along the longer side: from (0, 0) to (4, 2) it sets (0, 0), (1, 1), (2, 1)
    // and (3, 2).
    for (int i = 1, error = 2 * rise - length; i < length; ++i, error += 2 * rise) {
        point[along] += step[along];
        if (error >= 0) {
            point[across] += step[across];
            error -= 2 * length;
        }
        picture.Set(point.x, point.y, color);
    }
}

void DrawGridLine(Bitmap& picture, float share) {
    const int column = RoundToInt(share * kWidth + kLeft);
    DrawLine(picture, column, kBottom, column, kBottom + kHeight, kGrid);
}

void DrawCurves(Bitmap& picture, std::span<const int> power, int powerTop, std::span<const int> torque, int torqueTop) {
    Pen powerPen(picture, powerTop, kPower), torquePen(picture, torqueTop, kTorque);
    for (int x = 0; x < kWidth; ++x) {
        const int sample = RoundToInt(static_cast<float>(x) / kWidth * kSamplesAcross);
        // The pens do not move here, so the next sample above 0 is joined straight across the gap.
        if (At(torque, sample) <= 0) continue;
        torquePen.MoveTo(kLeft + x, At(torque, sample));
        powerPen.MoveTo(kLeft + x, At(power, sample));
    }
}

}  // namespace marvek::DynoGraph
