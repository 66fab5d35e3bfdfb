/*
 * Breaks a text into rows and places its letters in a box, with y pointing up. `Typesetter`
 * measures the characters once in ems, so `BestSize` can try several sizes by breaking rows again
 * without measuring. `LayOutText` then breaks at the chosen size, drops rows if asked, and has
 * `Place` turn ems into the box's units. Letters keep the order of `sorts_`, spaces included, so
 * rows, lines and caret positions count with the same indices.
 */
#include "engine/render/text/text_layout.h"

#include "engine/core/text.h"
#include "engine/render/text/rich_text.h"

namespace marvek {
namespace {

/// A box that was sized to a text's preferred size must hold it, whatever rounding did on the way.
constexpr float kSlack = 0.01f;

/// A character with its advance, in ems of the text's own size.
struct Sort : StyledCharacter {
    float advance = 0;

    // Takes in tabs, line ends and other control characters, but not the no-break space.
    bool IsSpace() const { return character <= U' '; }
};

/// Measured in ems of the text's own size.
struct Row {
    // `end` is one past the last character.
    int first = 0, end = 0;
    // Up to the last letter that is not a space.
    float width = 0;
    float scale = 0;  ///< of its largest letter
    bool splitsWord = false;
};

/// Measures a text once, and then breaks it into rows for any size and width.
class Typesetter {
public:
    Typesetter(std::string_view text, const TextStyle& style)
        : style_(style), font_(style.font ? style.font : Font::Default()) {
        if (style.richText) {
            for (const StyledCharacter& styled : ParseRichText(text, style.size, style.fontStyle)) Add(styled);
        } else {
            for (const char32_t character : DecodeUtf8(text)) Add({character, style.fontStyle});
        }
    }

    std::vector<Row> Rows(float size, float width) const {
        // The width in ems: 100 at size 20 allows about 5. Without wrapping only a line end breaks
        // a row.
        const float limit = style_.wrap && size > 0 ? (width + kSlack) / size : kInfinity;
        std::vector<Row> rows{RowFrom(0, limit)};
        while (rows.back().end < Count(sorts_)) rows.push_back(RowFrom(rows.back().end, limit));
        // A final line end opens one more, empty row, which gives the caret a place to stand.
        if (!sorts_.empty() && sorts_.back().character == U'\n') rows.push_back(RowFrom(Count(sorts_), limit));
        return rows;
    }

    /// In ems.
    Vec2 Extent(std::span<const Row> rows) const {
        Vec2 extent(0, Height(rows.back()));
        for (const Row& row : rows) extent.x = std::max(extent.x, row.width);
        // Spacing counts between rows only: three rows of height 1 with a spacing of 1.5 come to 1
        // + 1.5 + 1.5 = 4.
        for (const Row& row : rows.first(rows.size() - 1)) extent.y += Height(row) * style_.lineSpacing;
        return extent;
    }

    float BestSize(const Vec2& box) const {
        constexpr int kHalvings = 8;
        if (!style_.bestFit || style_.minSize >= style_.size || Fits(style_.size, box)) return style_.size;
        // Halves the range between a size taken as fitting and one known to be too large. From 10
        // to 40, eight steps leave a gap of about 0.12. The smallest size is itself not tested, so
        // it can come back although the text overflows.
        float fitting = style_.minSize, tooLarge = style_.size;
        for (int i = 0; i < kHalvings; ++i) {
            const float size = (fitting + tooLarge) / 2;
            (Fits(size, box) ? fitting : tooLarge) = size;
        }
        return fitting;
    }

    void Truncate(std::vector<Row>& rows, float size, float height) const {
        // The first row stays even if it is too high. With rows of 10 units, a spacing of 1 and a
        // height of 25, the second ends at 20 and is kept, and the third would end at 30 and is
        // cut.
        std::size_t kept = 1;
        for (float top = 0; kept < rows.size(); ++kept) {
            top += Height(rows[kept - 1]) * style_.lineSpacing;
            if ((top + Height(rows[kept])) * size > height + kSlack) break;
        }
        rows.resize(kept);
    }

    TextLayout Place(std::span<const Row> rows, float size, const Vec2& box) const {
        const Vec2 anchor = AnchorPoint(style_.alignment);
        const Vec2 extent = Extent(rows) * size;
        // An anchor of (0.5, 1) puts an extent of 60 by 20 in a box of 100 by 50 at (20, 30):
        // centred, against the top.
        TextLayout layout{.font = font_, .bounds = {(box - extent) * anchor, extent}, .size = size};
        layout.letters.reserve(sorts_.size());
        float top = layout.bounds.Max().y;
        for (const Row& row : rows) {
            const Vec2 rowSize = Vec2(row.width, Height(row)) * size;
            // Rows are aligned one by one. The baseline lies below the row's top by the ascent of
            // its largest scale, so letters of mixed sizes share it.
            Vec2 pen((box.x - rowSize.x) * anchor.x, top - font_->Ascent() * row.scale * size);
            layout.lines.push_back({row.first, row.end, {{pen.x, top - rowSize.y}, rowSize}, pen.y});
            for (const Sort& sort : std::span(sorts_).subspan(row.first, row.end - row.first)) {
                // A space has no glyph but still becomes a letter, or the indices in `lines` would
                // no longer match.
                const Glyph glyph = sort.IsSpace() ? Glyph() : font_->Find(sort.character, sort.style);
                layout.letters.push_back({glyph, pen, sort.advance * size, sort.scale * size, sort.color});
                pen.x += sort.advance * size;
            }
            top -= rowSize.y * style_.lineSpacing;
        }
        return layout;
    }

private:
    void Add(const StyledCharacter& styled) {
        sorts_.push_back({styled, font_->Advance(styled.character, styled.style) * styled.scale});
    }

    float Height(const Row& row) const { return (font_->Ascent() + font_->Descent()) * row.scale; }

    /// Spaces hang over the end of a row, and a row holds at least one letter.
    Row RowFrom(int first, float limit) const {
        Row row{first, first};
        std::optional<Row> atLastBreak;
        float pen = 0;
        while (row.end < Count(sorts_)) {
            const Sort& sort = sorts_[row.end];
            pen += sort.advance;
            if (!sort.IsSpace()) {
                // Only a row that already has a letter can overflow. A letter wider than the limit
                // thus gets a row of its own, and `Rows` moves forward with each call.
                if (pen > limit && row.width > 0) {
                    // The copy in `atLastBreak` was made without this mark, so it survives only
                    // when the word had no earlier place to break. `Fits` rejects such rows, which
                    // makes `BestSize` go smaller.
                    row.splitsWord = true;
                    return atLastBreak.value_or(row);
                }
                row.width = pen;
            }
            row.scale = std::max(row.scale, sort.scale);
            ++row.end;
            if (sort.character == U'\n') break;
            // Leading spaces are no place to break, as that would leave a row of nothing but
            // spaces.
            if (row.width > 0 && MayBreakAfter(row.end - 1)) atLastBreak = row;
        }
        // Gives an empty row the height of a normal line.
        if (row.end == first) row.scale = 1;
        return row;
    }

    /// After a space or a hyphen, but not after a minus sign.
    bool MayBreakAfter(int index) const {
        return sorts_[index].IsSpace() ||
               (sorts_[index].character == U'-' && index > 0 && !sorts_[index - 1].IsSpace());
    }

    bool Fits(float size, const Vec2& box) const {
        const std::vector<Row> rows = Rows(size, box.x);
        const Vec2 extent = Extent(rows) * size;
        return extent.x <= box.x + kSlack && extent.y <= box.y + kSlack && std::ranges::none_of(rows, &Row::splitsWord);
    }

    // Only a reference: the style must outlive the typesetter.
    const TextStyle& style_;
    Asset<Font> font_;
    std::vector<Sort> sorts_;
};

}  // namespace

Vec2 AnchorPoint(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    // Counts three to a row from the top left: index 5 gives (1, 0.5), the right edge at half
    // height.
    return Vec2(index % 3, 2 - index / 3) / 2.0f;
}

Rect TextLayout::Caret(int index) const {
    if (lines.empty()) return {};
    index = Clamp(index, 0, Count(letters));
    // The search leaves out the last line, which therefore takes the index behind the final letter
    // and keeps the result valid.
    const Line& line = *std::find_if(lines.begin(), lines.end() - 1, [&](const Line& l) { return index < l.end; });
    float x = line.box.position.x;
    if (index > line.first) x = letters[index - 1].pen.x + letters[index - 1].advance;
    return {{x, line.box.position.y}, {0, line.box.size.y}};
}

int TextLayout::CaretAt(const Vec2& point) const {
    if (lines.empty()) return 0;
    // Points above the text fall to the first line and points below it to the last.
    const auto line =
        std::find_if(lines.begin(), lines.end() - 1, [&](const Line& l) { return point.y >= l.box.position.y; });
    // The position after a line's last letter is the start of the next line.
    const int last = line + 1 == lines.end() ? line->end : line->end - 1;
    // Moves past a letter once the point is beyond its middle: with the pen at 10 and an advance
    // of 8, from 14 on.
    int index = line->first;
    while (index < last && point.x > letters[index].pen.x + letters[index].advance / 2) ++index;
    return index;
}

TextLayout LayOutText(std::string_view text, const TextStyle& style, const Vec2& box) {
    const Typesetter typesetter(text, style);
    const float size = typesetter.BestSize(box);
    std::vector<Row> rows = typesetter.Rows(size, box.x);
    // Comes before `Place`, which aligns by the height of the rows that are left.
    if (style.truncate) typesetter.Truncate(rows, size, box.y);
    return typesetter.Place(rows, size, box);
}

Vec2 PreferredTextSize(std::string_view text, const TextStyle& style, float width) {
    const Typesetter typesetter(text, style);
    // Measured at the full size, even for a style with `bestFit`.
    return typesetter.Extent(typesetter.Rows(style.size, width)) * style.size;
}

}  // namespace marvek
