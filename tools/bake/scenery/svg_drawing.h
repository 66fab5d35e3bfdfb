#pragma once

#include <string>

#include "bake/mesh/contour.h"
#include "engine/core/color.h"

namespace marvek {

/// "#RRGGBB"
std::string SvgColor(const Color& color);

/// An SVG picture in the making, for textures of thousands of strokes. Places are pixels from the upper left corner.
class SvgDrawing {
public:
    SvgDrawing(int width, int height) : width_(width), height_(height) {}

    SvgDrawing& Add(const std::string& elements);
    void Line(const Contour& points, float width, const Color& color);
    void Fill(const Contour& outline, const Color& color);

    /// A pointed leaf or blade.
    void Leaf(const Vec2& stalk, const Vec2& tip, float width, const Color& color);

    std::string Text() const;

private:
    int width_, height_;
    std::string elements_;
};

}  // namespace marvek
