#pragma once

#include "engine/core/geometry.h"
#include "engine/render/text/font.h"

namespace marvek {

// clang-format off
enum class TextAnchor {
    UpperLeft,  UpperCenter,  UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft,  LowerCenter,  LowerRight,
};
// clang-format on

/// Where the anchor lies in a box: (0, 0) is lower left, (1, 1) upper right.
Vec2 AnchorPoint(TextAnchor anchor);

/// Lengths are in the caller's units. A layout does not depend on how many pixels those make.
struct TextStyle {
    Asset<Font> font;  ///< the default font when null
    float size = 14;   ///< of an em
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool richText = true;   ///< see rich_text.h
    bool wrap = true;       ///< at the box's width: between words, or inside a word that is too long
    bool truncate = false;  ///< leaves out the lines below the box, but never the first
    bool bestFit = false;   ///< shrinks from `size` to as little as `minSize` until the text fits with its words whole
    float minSize = 8;

    bool operator==(const TextStyle&) const = default;
};

/// A text set in a box whose lower left corner is (0, 0), y up. It is worth keeping until text, style or box change.
struct TextLayout {
    /// One character that is not part of a tag; white space and line breaks too.
    struct Letter {
        Glyph glyph;  ///< without a typeface when there is nothing to draw
        Vec2 pen;     ///< on the baseline
        float advance = 0;
        float size = 0;
        std::optional<Color32> color;  ///< from a tag

        /// A colour tag takes the place of the text's colour, but still fades with it.
        Color ColorIn(const Color& text) const { return color ? ToColor(*color) * kWhite.WithAlpha(text.a) : text; }
    };

    struct Line {
        int first = 0, end = 0;  ///< its letters
        Rect box;                ///< without trailing spaces
        float baseline = 0;
    };

    Asset<Font> font;
    std::vector<Letter> letters;
    std::vector<Line> lines;  ///< at least one, also for an empty text
    Rect bounds;              ///< around all lines
    float size = 0;           ///< as chosen by best fit

    /// The caret before letter `index`, or after the last: as high as its line, and of no width.
    Rect Caret(int index) const;

    /// The caret position nearest to `point`, from 0 to the number of letters.
    int CaretAt(const Vec2& point) const;
};

TextLayout LayOutText(std::string_view text, const TextStyle& style, const Vec2& box);

/// The size that the text asks for at its full `size`: unwrapped, or wrapped at `width` if the style wraps.
Vec2 PreferredTextSize(std::string_view text, const TextStyle& style, float width = kInfinity);

}  // namespace marvek
