/*
 * Measures and places the children of rows, columns and grids, one axis at a time. `Measure`
 * gathers what the children want, going down into nested layouts through `WantedLength` and
 * `ContentLength`; `Arrange` then divides the room that the rectangle really has and hands it out
 * with `DriveSpan`. `OwnLength` settles which children keep their size. Heights count upwards from
 * the lower edge, so columns and grid rows are placed in reverse to read from the top.
 */
#include "engine/ui/layout/layout_group.h"

#include <numeric>

#include "engine/scene/describe.h"
#include "engine/ui/layout/fitters.h"

namespace marvek {
namespace {

const LayoutItem& ItemOf(const UiRect& rect) {
    // Stands in for a missing item, so that callers need no null check: it sets no upper limit and
    // does not grow.
    static const LayoutItem kPlain;
    const LayoutItem* item = rect.Element<LayoutItem>();
    return item ? *item : kPlain;
}

float Limited(const UiRect& rect, Axis2 axis, float length) {
    const LayoutItem& item = ItemOf(rect);
    // The minimum is applied last and wins: with a minimum of 80 and a maximum of 50 the result is
    // 80.
    return std::max(std::min(length, item.maxSize[axis]), item.minSize[axis]);
}

/// The length that a layout leaves as it is: one that was set, or that a fitter will set.
std::optional<float> OwnLength(const UiRect& rect, Axis2 axis) {
    const SizeFitter* fitter = rect.Element<SizeFitter>();
    // Asked before the anchors, because the fitter will replace whatever size is set now.
    if (fitter && fitter->Fits(axis)) return ContentLength(rect, axis);
    const bool stretched = rect.AnchorMin()[axis] != rect.AnchorMax()[axis];
    if (stretched || rect.SizeOffset()[axis] <= 0) return {};
    return rect.SizeOffset()[axis];
}

/// The room between `count` things.
float Gaps(int count, float spacing) {
    return static_cast<float>(std::max(count - 1, 0)) * spacing;
}

}  // namespace

float WantedLength(const UiRect& rect, Axis2 axis) {
    const std::optional<float> own = OwnLength(rect, axis);
    return own ? *own : ContentLength(rect, axis);
}

float ContentLength(const UiRect& rect, Axis2 axis) {
    // Beside a row that measures 120, a background sprite of 300 does not count, whichever of the
    // two comes first.
    float longest = 0;
    for (const UiElement* element : rect.Elements()) {
        const std::optional<float> length = element->Measure(axis);
        // A graphic beside a layout or a fitter is only its background.
        if (length && (element->ArrangesChildren() || element->SizesItself())) return Limited(rect, axis, *length);
        longest = std::max(longest, length.value_or(0));
    }
    return Limited(rect, axis, longest);
}

std::vector<UiRect*> LayoutGroup::Items() const {
    std::vector<UiRect*> items;
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        const Ref<UiRect> rect = Owner().Child(i).Get<UiRect>();
        // Children left out here take up no gap either, as the gaps are counted from this list.
        if (rect && rect->Owner().Active() && !ItemOf(*rect).ignore) items.push_back(rect.Pointer());
    }
    return items;
}

float LayoutGroup::AlignedStart(Axis2 axis, float length) const {
    const Rect inside = padding.Inside(Area().LocalRect());
    // Centring 50 in an inside of 200 that begins at 10 gives 10 + 150 * 0.5 = 85. Something too
    // long makes the spare room negative and sticks out on the side away from the alignment, or on
    // both when centred.
    return inside.position[axis] + (inside.size[axis] - length) * AnchorArea(align).Center()[axis];
}

std::optional<float> LineLayout::Measure(Axis2 axis) const {
    const std::vector<UiRect*> items = Items();
    float sum = 0, longest = 0;
    for (const UiRect* item : items) {
        const float length = WantedLength(*item, axis);
        sum += length;
        longest = std::max(longest, length);
    }
    // Each child must get what the longest wants: 40, 60 and 50 ask for 180, not 150.
    if (even) sum = longest * static_cast<float>(items.size());
    return padding.Total()[axis] + (axis == along_ ? sum + Gaps(Count(items), spacing) : longest);
}

void LineLayout::Arrange(Axis2 axis) {
    axis == along_ ? ArrangeAlong(Items()) : ArrangeAcross(Items(), axis);
}

std::vector<float> LineLayout::ShareOut(const std::vector<UiRect*>& items, float room) const {
    if (even) return std::vector(items.size(), room / static_cast<float>(items.size()));

    std::vector<float> lengths;
    for (const UiRect* item : items) lengths.push_back(WantedLength(*item, along_));
    const float spare = room - std::reduce(lengths.begin(), lengths.end());

    // Text can wrap or shrink to a narrower row, but hardly to a shorter column. Those that grow give way first.
    const bool anyGrows = std::ranges::any_of(items, [](const UiRect* item) { return ItemOf(*item).grow > 0; });
    // Those that give way shrink in proportion to their length: 100 and 200 in a room of 150 lack
    // 150 and become 50 and 100. Otherwise `grow` divides the difference: 100 and 100 in 300,
    // growing by 1 and 3, become 125 and 175.
    std::vector<float> shares;
    for (int i = 0; i < Count(items); ++i) {
        const bool givesWay = spare < 0 && !anyGrows && along_ == kAcross && !OwnLength(*items[i], along_);
        shares.push_back(givesWay ? lengths[i] : ItemOf(*items[i]).grow);
    }
    const float allShares = std::reduce(shares.begin(), shares.end());
    for (int i = 0; i < Count(items); ++i) {
        // The check also keeps the division from a sum of zero. What a limit holds back is not
        // passed on to the others.
        if (shares[i] > 0) lengths[i] = Limited(*items[i], along_, lengths[i] + spare * shares[i] / allShares);
    }
    return lengths;
}

void LineLayout::ArrangeAlong(const std::vector<UiRect*>& items) {
    const float gaps = Gaps(Count(items), spacing);
    const std::vector<float> lengths = ShareOut(items, Room(along_) - gaps);
    // Uses the lengths as they came out, since without growing children, or at their limits, they
    // need not fill the room.
    float start = AlignedStart(along_, std::reduce(lengths.begin(), lengths.end()) + gaps);
    for (int step = 0; step < Count(items); ++step) {
        // The start moves upwards, so a column begins with its last child at the bottom.
        const int i = along_ == kAcross ? step : Count(items) - 1 - step;
        items[i]->DriveSpan(along_, start, lengths[i]);
        start += lengths[i] + spacing;
    }
}

void LineLayout::ArrangeAcross(const std::vector<UiRect*>& items, Axis2 axis) {
    for (UiRect* item : items) {
        const float free = stretch ? Room(axis) : std::min(ContentLength(*item, axis), Room(axis));
        // A length of its own is kept even when it exceeds the room.
        const float length = OwnLength(*item, axis).value_or(Limited(*item, axis, free));
        item->DriveSpan(axis, AlignedStart(axis, length), length);
    }
}

int GridLayout::ColumnCount() const {
    // The last column needs no spacing after it, so one is added to the room: 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps a rounding error from losing
    // a column, and the minimum of 1 keeps later divisions valid.
    return columns > 0 ? columns : std::max(1, FloorToInt((Room(kAcross) + spacing.x) / (cell.x + spacing.x) + 1e-3f));
}

/// Of `count` cells, without the padding.
float GridLayout::Extent(Axis2 axis, int count) const {
    const int across = ColumnCount();
    // Seven cells in three columns are three lines high, the last one partly filled.
    const int lines = axis == kAcross ? std::min(across, count) : count / across + (count % across != 0);
    return static_cast<float>(lines) * cell[axis] + Gaps(lines, spacing[axis]);
}

std::optional<float> GridLayout::Measure(Axis2 axis) const {
    return padding.Total()[axis] + Extent(axis, Count(Items()));
}

void GridLayout::Arrange(Axis2 axis) {
    const std::vector<UiRect*> items = Items();
    const int across = ColumnCount();
    const bool widened = stretch && axis == kAcross;
    const float extent = widened ? Room(axis) : Extent(axis, Count(items));
    // Three columns with spacing 10 in a room of 350 become (350 - 20) / 3 = 110 wide.
    const float length = widened ? (extent - Gaps(across, spacing.x)) / static_cast<float>(across) : cell[axis];
    const float start = AlignedStart(axis, extent);
    for (int i = 0; i < Count(items); ++i) {
        const float offset = static_cast<float>(axis == kAcross ? i % across : i / across) * (length + spacing[axis]);
        // Rows count down from the top: with two rows of 100 and spacing 10 the extent is 210, so
        // row 0 starts at 110 and row 1 at 0.
        items[i]->DriveSpan(axis, start + (axis == kAcross ? offset : extent - length - offset), length);
    }
}

ENGINE_COMPONENT(LayoutItem) {
    FIELDS(minSize, maxSize, grow, ignore);
}

ENGINE_COMPONENT(LineLayout) {
    // The direction is no field, as the constructors of the row and the column fix it.
    FIELDS(padding, align, spacing, stretch, even);
}

ENGINE_COMPONENT(RowLayout) {
    type.Extends<LineLayout>();
}

ENGINE_COMPONENT(ColumnLayout) {
    type.Extends<LineLayout>();
}

ENGINE_COMPONENT(GridLayout) {
    FIELDS(padding, align, cell, spacing, columns, stretch);
}

}  // namespace marvek
