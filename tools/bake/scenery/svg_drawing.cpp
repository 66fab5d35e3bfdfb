/*
 * Builds an SVG picture as one growing string of elements. Leaf draws through Fill, and Line and
 * Fill write through Add, so shapes stand in the text in the order of the calls, and a later one
 * covers an earlier one. Text wraps what has gathered so far and leaves the drawing open for more.
 */
#include "bake/scenery/svg_drawing.h"

#include <fmt/core.h>

namespace marvek {
namespace {

std::string Points(const Contour& points) {
    std::string text;
    for (const Vec2& point : points) text += fmt::format("{:.1f},{:.1f} ", point.x, point.y);
    return text;
}

}  // namespace

// Alpha is left out here; Line and Fill write it as an opacity of its own.
std::string SvgColor(const Color& color) {
    const Color32 bytes = ToColor32(color);
    return fmt::format("#{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

SvgDrawing& SvgDrawing::Add(const std::string& elements) {
    elements_ += elements;
    return *this;
}

void SvgDrawing::Line(const Contour& points, float width, const Color& color) {
    Add(fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-opacity="{}" stroke-width="{}"/>)",
                    Points(points), SvgColor(color), color.a, width));
}

void SvgDrawing::Fill(const Contour& outline, const Color& color) {
    Add(fmt::format(R"(<polygon points="{}" fill="{}" fill-opacity="{}"/>)", Points(outline), SvgColor(color),
                    color.a));
}

void SvgDrawing::Leaf(const Vec2& stalk, const Vec2& tip, float width, const Color& color) {
    const Vec2 way = Normalized(tip - stalk);
    // The blade is widest 35% of the way to the tip. `aside` stands at a right angle to it, so a
    // width of 10 puts 5 pixels on either side.
    const Vec2 widest = Lerp(stalk, tip, 0.35f), aside = Vec2(-way.y, way.x) * (width / 2);
    Fill({stalk, widest + aside, tip, widest - aside}, color);
}

std::string SvgDrawing::Text() const {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">{}</svg>)", width_, height_,
                       elements_);
}

}  // namespace marvek
