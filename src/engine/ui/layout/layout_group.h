#pragma once

#include "engine/ui/ui_element.h"

namespace marvek {

/// Says more about a child of a layout than its rectangle does.
class LayoutItem final : public UiElement {
public:
    Vec2 minSize;
    Vec2 maxSize{kInfinity};
    float grow = 0;       ///< its share of the room that is left over along a row or a column
    bool ignore = false;  ///< the layout leaves it where it is
};

/// The length that a rectangle asks of a layout: its own size if it has one, or else that of its content.
float WantedLength(const UiRect& rect, Axis2 axis);

/// The length that its label, sprite or layout asks for, within the limits of its `LayoutItem`.
float ContentLength(const UiRect& rect, Axis2 axis);

/// Places the active children that have a rectangle. It notices when they come, go or change; after changing its own
/// fields, or those of an item, from code, call `Ui::RebuildLayout`.
class LayoutGroup : public UiElement {
public:
    Margins padding;
    UiAnchor align = UiAnchor::TopLeft;  ///< where the children go when there is room to spare

    bool ArrangesChildren() const override { return true; }

protected:
    std::vector<UiRect*> Items() const;

    /// The low edge of something of this length when it is aligned inside the padding.
    float AlignedStart(Axis2 axis, float length) const;
    float Room(Axis2 axis) const { return Area().Size()[axis] - padding.Total()[axis]; }
};

/// Children one after another. In a row that is too short, those without a size of their own give way.
class LineLayout : public LayoutGroup {
public:
    float spacing = 0;

    /// Children without a size of their own across the line fill it; otherwise they are as large as their content.
    bool stretch = true;

    /// All children are equally long, and together fill the line.
    bool even = false;

    std::optional<float> Measure(Axis2 axis) const override;
    void Arrange(Axis2 axis) override;

protected:
    explicit LineLayout(Axis2 along) : along_(along) {}

private:
    std::vector<float> ShareOut(const std::vector<UiRect*>& items, float room) const;
    void ArrangeAlong(const std::vector<UiRect*>& items);
    void ArrangeAcross(const std::vector<UiRect*>& items, Axis2 axis);

    Axis2 along_;
};

/// From left to right.
class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(kAcross) {}
};

/// From top to bottom.
class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(kUpright) {}
};

/// Cells of one size, row by row.
class GridLayout final : public LayoutGroup {
public:
    Vec2 cell{100};
    Vec2 spacing;
    int columns = 0;       ///< 0 for as many as fit
    bool stretch = false;  ///< widens the cells until the columns fill the width

    std::optional<float> Measure(Axis2 axis) const override;
    void Arrange(Axis2 axis) override;

private:
    int ColumnCount() const;
    float Extent(Axis2 axis, int count) const;
};

}  // namespace marvek
